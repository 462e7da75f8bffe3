// The book written out: its members go to a spool as they come, and the
// cover, the contents, the summary and the revision table are written round
// them once every member is in.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/book.hpp"
#include "core/book_parts.hpp"
#include "core/docx.hpp"
#include "core/numeric.hpp"
#include "core/odt_parts.hpp"
#include "core/product.hpp"
#include "core/save.hpp"
#include "core/sheet_parts.hpp"

namespace zh {

using namespace book_parts;
using sheet_parts::escaped;

// State shared by the whole book. Sheets leave memory for the spool as they are added, while a
// short entry for each stays in contents. The first text put in error by a spool failure sticks:
// spool_bytes then takes nothing more and finish refuses, so a book with a lost member is never
// written out.
struct BookWriter::Impl {
  BookForm form;
  BookCover cover;
  BookPaging paging;
  std::unique_ptr<BookLayout> layout;
  int spool = -1;
  std::size_t spooled = 0;
  std::string error;
  BookContents contents;
  std::vector<SheetPicture> pictures;

  ~Impl() {
    if (spool >= 0) ::close(spool);
  }

  // The spool is opened at the first bytes, so a book without members needs no temporary file;
  // replay then has nothing to read and leaves the descriptor at -1 alone.
  bool spool_bytes(std::string_view bytes) {
    if (!error.empty()) return false;
    if (spool < 0) spool = open_spool();
    if (spool < 0) {
      error = "计算书的临时文件未能建立（临时文件夹 " + temp_folder() + "）";
      return false;
    }
    if (const int err = write_spool(spool, bytes); err != 0) {
      error = "计算书的临时文件未能写入（临时文件夹 " + temp_folder() + "）：" + write_failure(err);
      return false;
    }
    // Counted only after a complete write, since replay reads back exactly this many bytes.
    spooled += bytes.size();
    return true;
  }

  // The spooled members, to `write` piece by piece.
  bool replay(const std::function<bool(std::string_view)>& write) {
    // Blocks of 64 KiB, the last one cut to what is left: 150000 spooled bytes are asked for as
    // 65536, 65536 and 18928. A short read only moves the offset by what came.
    std::string block(1 << 16, '\0');
    for (std::size_t at = 0; at < spooled;) {
      const ssize_t n = ::pread(spool, block.data(), std::min(block.size(), spooled - at),
                                static_cast<off_t>(at));
      // Zero means the spool ended before the counted bytes; errno is not set then, so EIO stands
      // in for it.
      if (n <= 0) {
        error = "计算书的临时文件未能读回：" + write_failure(n < 0 ? errno : EIO);
        return false;
      }
      // A refusal by the receiver leaves error empty, which is how save_book knows to report the
      // stream's own error instead.
      if (!write(std::string_view(block.data(), static_cast<std::size_t>(n)))) return false;
      at += static_cast<std::size_t>(n);
    }
    return true;
  }
};

BookWriter::BookWriter(BookForm form, BookCover cover, BookPaging paging)
    : impl_(std::make_unique<Impl>()) {
  impl_->form = form;
  impl_->cover = std::move(cover);
  impl_->paging = std::move(paging);
  // Built from the stored paging, as the parameter has already been moved from.
  impl_->layout = book_layout(form, impl_->paging);
}

BookWriter::~BookWriter() = default;

bool BookWriter::add(const std::string& id, const std::string& note, const SheetDocument& sheet,
                     const MemberChange* change) {
  BookContents& c = impl_->contents;
  BookEntry e{c.entries.size(),
              id,
              sheet_parts::title_of(sheet),
              sheet.caption,
              note,
              verdict_of(sheet),
              change ? change->kind : MemberChange::Kind::Same,
              change ? change->said : std::vector<std::string>{},
              running_header(sheet),
              change ? change->verdict_before : std::string()};
  // Taken before this sheet's pictures are appended, so the count is that of the earlier members'
  // pictures. The third member has place 2 and the prefix "m3-".
  const SheetPlace place{change && !change->marks.empty() ? &change->marks : nullptr,
                         impl_->pictures.size(), "m" + std::to_string(e.place + 1) + "-", 2};
  const bool ok = impl_->spool_bytes(impl_->layout->member(e, sheet, place));
  if (impl_->layout->keeps_pictures())
    impl_->pictures.insert(impl_->pictures.end(), sheet.pictures.begin(), sheet.pictures.end());
  // Moved only after the layout has read it, and kept even when spooling failed; finish refuses
  // such a book anyway.
  c.entries.push_back(std::move(e));
  return ok;
}

void BookWriter::removed(RemovedMember m) {
  impl_->contents.removed.push_back(std::move(m));
}

void BookWriter::revisions(std::vector<Revision> all) {
  impl_->contents.revisions = std::move(all);
}

// Members already spooled keep the text they were given; the new layout serves the parts finish
// writes and members added later.
void BookWriter::set_pages(std::vector<int> pages) {
  impl_->paging.pages = std::move(pages);
  impl_->layout = book_layout(impl_->form, impl_->paging);
}

bool BookWriter::finish(const std::function<bool(std::string_view)>& write) {
  Impl& b = *impl_;
  if (!b.error.empty()) return false;
  if (b.form == BookForm::Odt) {
    // The package is zipped whole: its content is gathered first.
    std::string content;
    // A named std::function, because BookOut keeps only a reference to it.
    const std::function<bool(std::string_view)> gather = [&](std::string_view piece) {
      content += piece;
      return true;
    };
    {
      BookOut front(gather);
      b.layout->front(b.cover, b.contents, front);
      // BookOut's destructor writes nothing, so the tail under 64 KiB must be flushed here, before
      // the members follow.
      front.flush();
    }
    if (!b.replay(gather)) return false;
    BookOut back(gather);
    b.layout->back(b.cover, b.contents, back);
    back.flush();
    const std::string odt = book_odt(b.cover, b.contents, content, b.pictures, b.paging.faces);
    if (odt.empty()) {
      b.error = "ODT 编码出错";
      return false;
    }
    return write(odt);
  }
  BookOut front(write);
  b.layout->front(b.cover, b.contents, front);
  if (!front.flush() || !b.replay(write)) return false;
  BookOut back(write);
  b.layout->back(b.cover, b.contents, back);
  return back.flush();
}

const std::string& BookWriter::error() const {
  return impl_->error;
}

std::string BookWriter::summary() const {
  return summary_count(impl_->contents);
}

std::size_t BookWriter::members() const {
  return impl_->contents.entries.size();
}

const std::vector<SheetPicture>& BookWriter::pictures() const {
  return impl_->pictures;
}

// The book's own header stands at both ends, round those of the members: three members give five
// strings.
std::vector<std::string> BookWriter::headers() const {
  std::vector<std::string> out = {book_header(impl_->cover)};
  for (const BookEntry& e : impl_->contents.entries) out.push_back(e.header);
  out.push_back(book_header(impl_->cover));
  return out;
}

// The form here chooses only how the bytes are saved; finish goes by the one given to the
// constructor, so the two must agree.
SaveResult save_book(BookWriter& book, BookForm form, const std::string& path) {
  if (form == BookForm::Docx) {
    std::string markdown;
    if (!book.finish([&](std::string_view piece) {
          markdown += piece;
          return true;
        }))
      return {false, book.error()};
    std::string why;
    const std::optional<std::string> docx = docx_of_markdown(markdown, why);
    if (!docx) return {false, "计算书“" + path + "”没有写出：" + why + "。"};
    return save_file(path, *docx, "计算书");
  }
  SaveStream save(path, "计算书");
  if (!book.finish([&](std::string_view piece) { return save.write(piece); }))
    return {false, book.error().empty() ? save.error() : book.error()};
  return save.commit();
}

}  // namespace zh
