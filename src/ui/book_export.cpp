/*
 * Turns a project into its calculation book, as a file or on a printer. Both ways fill a
 * BookWriter from sheets made by replaying each saved case in its window. PDF and print then lay
 * the book's HTML out as a text document twice, first to learn the page each part starts on and
 * then, with those numbers in the contents, to paint it. The other formats skip the layout and are
 * saved straight from the writer.
 */
#include "ui/book_export.hpp"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextDocument>

#include "core/product.hpp"
#include "ui/look.hpp"
#include "ui/sheet_export.hpp"
#include "ui/sheet_pages.hpp"
#include "windows/pictures.hpp"
#include "windows/registry.hpp"

namespace zh {
namespace {

QString qstr(const std::string& s) {
  return QString::fromStdString(s);
}

// Gathers the pieces finish hands out into one string. book_on comes here twice with the same
// book, before and after set_pages, so finish has to be repeatable.
std::string whole(BookWriter& book) {
  std::string out;
  book.finish([&](std::string_view piece) {
    out += piece;
    return true;
  });
  return out;
}

// Both layouts are built here, so the trial and the final one share font and pictures and their
// page breaks can agree.
std::unique_ptr<QTextDocument> document_of(BookWriter& book) {
  std::unique_ptr<QTextDocument> doc = html_text_document(whole(book), book.pictures());
  doc->setDefaultFont(sheet_font(10.5));
  return doc;
}

// The anchors the parts start at, in the order of the book's headers: the
// cover, then the summary, each member, the revision table.
std::vector<QString> part_anchors(std::size_t members) {
  std::vector<QString> out = {QStringLiteral("cover"), QStringLiteral("summary")};
  // Members count from 0 here but from 1 in the anchors: member 0 is "m1-title".
  for (std::size_t i = 0; i < members; ++i) out.push_back(QStringLiteral("m%1-title").arg(i + 1));
  out.push_back(QStringLiteral("revisions"));
  return out;
}

// The page each part starts on, from 0; -1 for one the layout did not find.
std::vector<int> part_pages(const QTextDocument& doc, const PageSetting& s,
                            const std::vector<QString>& anchors) {
  std::vector<int> pages(anchors.size(), -1);
  for (const auto& [name, block] : named_blocks(doc, QString()))
    for (std::size_t i = 0; i < anchors.size(); ++i)
      if (name == anchors[i] && pages[i] < 0) pages[i] = page_of(doc, s, block);
  return pages;
}

// The book on the pages of a PDF or a printer.
bool book_on(const ProjectFile& p, const Today& today, QPagedPaintDevice& device) {
  BookWriter book(BookForm::Html, book_cover(p, today), {HtmlPictures::Referenced, {}, {}});
  if (!write_project_book(p, book, window_sheets(today)).empty()) return false;
  const std::vector<QString> anchors = part_anchors(book.members());
  // Laid out once on a page of the same size, for the page each part starts on.
  {
    QByteArray scratch;
    QBuffer buffer(&scratch);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter probe(&buffer);
    std::unique_ptr<QTextDocument> doc = document_of(book);
    const PageSetting s = lay_out_pages(*doc, probe, false);
    std::vector<int> pages = part_pages(*doc, s, anchors);
    pages.erase(pages.begin());  // the contents list the parts after the cover
    // Counts from 1, with 0 for a part not found: starts of 0, 2, 3, -1 become 3, 4, 0 once the
    // cover is dropped.
    for (int& page : pages) page = page < 0 ? 0 : page + 1;
    book.set_pages(std::move(pages));
  }
  // Built afresh, because the trial document was made before the book had its page numbers.
  std::unique_ptr<QTextDocument> doc = document_of(book);
  const PageSetting s = lay_out_pages(*doc, device, false);
  const std::vector<int> starts = part_pages(*doc, s, anchors);
  // The headers: the cover's part (the book's own) from page 0, each part's
  // from its first page.
  std::vector<std::string> headers = book.headers();
  // The first header is doubled so that the indices match those of starts: H, A, B becomes H, H,
  // A, B, and the cover and the summary share H.
  headers.insert(headers.begin() + 1, headers.front());
  return paint_laid_out(*doc, device, s, [&](int page) {
    std::size_t part = 0;
    // The last part that starts on or before the page gives the header: with starts 0, 2, 5, page
    // 4 takes part 1. Where two parts start on one page, the later wins.
    for (std::size_t i = 0; i < starts.size() && i < headers.size(); ++i)
      if (starts[i] >= 0 && starts[i] <= page) part = i;
    return qstr(headers[part]);
  });
}

// Returns empty bytes on failure, which export_book reports as an error.
QByteArray pdf_bytes(const ProjectFile& p, const Today& today) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setTitle(qstr(book_title(book_cover(p, today))));
    writer.setCreator(QString::fromUtf8(product::kName));
    if (!book_on(p, today, writer)) return {};
  }
  return bytes;
}

}  // namespace

SheetOfCase window_sheets(const Today& today) {
  // Holds its own copy of today, since the function returned may outlive the caller's. A case that
  // yields no window gives an empty sheet.
  return [today](const Case& c, const Project& title) {
    const std::unique_ptr<Form> window = replay_case(c, today, make_form);
    return window ? sheet_document(*window, title) : SheetDocument{};
  };
}

bool is_book_file(const QString& path) {
  const QString ext = QFileInfo(path).suffix().toLower();
  return ext == "pdf" || book_form_of(path.toStdString()).has_value();
}

QStringList book_file_filters() {
  return {QStringLiteral("PDF 文件 (*.pdf)"),     QStringLiteral("ODT 文档 (*.odt)"),
          QStringLiteral("Word 文档 (*.docx)"),   QStringLiteral("网页 (*.html *.htm)"),
          QStringLiteral("Markdown 文本 (*.md)"), QStringLiteral("JSON 数据 (*.json)")};
}

SaveResult export_book(const ProjectFile& p, const Today& today, const std::string& path) {
  const QString name = QFile::decodeName(path.c_str());
  // PDF is settled first because it is no BookForm: it is painted through book_on instead of
  // written by save_book.
  if (QFileInfo(name).suffix().toLower() == "pdf") {
    const QByteArray bytes = pdf_bytes(p, today);
    if (bytes.isEmpty()) return {false, "计算书“" + path + "”未能生成：PDF 编码出错。"};
    return save_file(path, std::string_view(bytes.constData(), std::size_t(bytes.size())),
                     "计算书");
  }
  const std::optional<BookForm> form = book_form_of(path);
  if (!form)
    return {false, "计算书“" + path + "”的扩展名不是 .pdf、.odt、.docx、.html、.md 或 .json。"};
  const PrintFaces faces = sheet_faces();
  // Pictures go inline here, while book_on leaves them referenced and passes them to the text
  // document separately.
  BookWriter book(*form, book_cover(p, today),
                  {HtmlPictures::Inline, {}, {faces.latin.toStdString(), faces.cjk.toStdString()}});
  if (const std::string failure = write_project_book(p, book, window_sheets(today));
      !failure.empty())
    return {false, failure};
  return save_book(book, *form, path);
}

bool print_book(const ProjectFile& p, const Today& today, QPrinter& printer) {
  return book_on(p, today, printer);
}

}  // namespace zh
