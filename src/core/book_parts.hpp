#pragma once
// The parts a book's forms are written from: what is kept of each member
// (its row of the summary, its entry in the contents, what changed), and the
// layout of each form — a member's part, and the parts before and after the
// members. Inside the book writers only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/book.hpp"

namespace zh::book_parts {

// What the book keeps of a member once its sheet is spooled.
struct BookEntry {
  std::size_t place = 0;  // from 0, in the book's order
  std::string id, title, calculator, note;
  MemberVerdict verdict;
  MemberChange::Kind change = MemberChange::Kind::Same;
  std::vector<std::string> said;  // what changed
  std::string header;             // the running header of its pages
  std::string verdict_before;
  bool changed() const { return change != MemberChange::Kind::Same; }
};

struct BookContents {
  std::vector<BookEntry> entries;
  std::vector<RemovedMember> removed;
  std::vector<Revision> revisions;
};

// Where a book's parts are written: in pieces of 64 KiB, so the summary of
// 10⁴ members is never held whole.
class BookOut {
 public:
  explicit BookOut(const std::function<bool(std::string_view)>& write) : write_(write) {}
  ~BookOut() = default;
  BookOut(const BookOut&) = delete;
  BookOut& operator=(const BookOut&) = delete;
  BookOut& operator+=(std::string_view s) {
    buffer_ += s;
    if (buffer_.size() >= (1u << 16)) flush();
    return *this;
  }
  // False once a write failed.
  bool flush() {
    if (ok_ && !buffer_.empty()) ok_ = write_(buffer_);
    buffer_.clear();
    return ok_;
  }

 private:
  const std::function<bool(std::string_view)>& write_;
  std::string buffer_;
  bool ok_ = true;
};

// The parts of the book in one form.
class BookLayout {
 public:
  virtual ~BookLayout() = default;
  virtual std::string member(const BookEntry& e, const SheetDocument& d,
                             const SheetPlace& place) = 0;
  // The cover, the contents and the summary.
  virtual void front(const BookCover& cover, const BookContents& c, BookOut& out) = 0;
  // The revision table and what ends the file.
  virtual void back(const BookCover& cover, const BookContents& c, BookOut& out) = 0;
  // Whether the book's package holds the members' pictures itself.
  virtual bool keeps_pictures() const { return false; }
};

std::unique_ptr<BookLayout> book_layout(BookForm form, const BookPaging& paging);
std::unique_ptr<BookLayout> odt_book_layout();

// A sheet's Markdown for a Word document.
std::string docx_sheet(const SheetDocument& d);

// The summary's rows in their order (failures first).
std::vector<SummaryRow> rows_of(const BookContents& c);

// The package of an ODT book around its content (office:text's inside).
std::string book_odt(const BookCover& cover, const BookContents& c, const std::string& text,
                     const std::vector<SheetPicture>& pictures, const SheetFaces& faces);

// The running header of the book's own pages: the project and its number.
std::string book_header(const BookCover& cover);

// The summary's texts of a row, as every form writes them.
std::string value_and_limit(const MemberVerdict& v);
std::string utilisation_text(const MemberVerdict& v);

// "共 3 个构件：满足 2 个，不满足 1 个。"
std::string summary_count(const BookContents& c);

// What a revision's table says of the members that changed in the book.
std::vector<std::string> change_list(const BookContents& c);

// The captions of the summary's columns and of the parts.
inline constexpr const char* kSummaryHeading = "构件验算汇总";
inline constexpr const char* kContentsHeading = "目　录";
inline constexpr const char* kRevisionsHeading = "修订记录";
inline constexpr const char* kSummaryColumns[] = {"构件",   "计算", "控制验算", "计算值 / 限值",
                                                  "利用率", "结论", "依据"};
inline constexpr const char* kRevisionColumns[] = {"版次", "日期", "说明", "构件数", "摘要"};

}  // namespace zh::book_parts
