/*
 * Turns a calculation sheet into a QTextDocument with vector pictures, and exports or prints the
 * sheet. html_text_document loads the HTML, sets the title block's columns and replaces the
 * picture references with objects that PictureObject draws. PDF and printer output both go through
 * print_on, which has paint_pages lay that document out and paint it. export_sheet chooses by the
 * file's extension, and the forms other than PDF are made from the SheetDocument without the text
 * document.
 */
#include "ui/sheet_export.hpp"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgRenderer>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextObjectInterface>
#include <QTextTable>
#include <QUrl>
#include <cstring>

#include "core/book.hpp"
#include "core/docx.hpp"
#include "core/product.hpp"
#include "core/sheet_forms.hpp"
#include "ui/dialogs.hpp"
#include "ui/look.hpp"
#include "ui/sheet_pages.hpp"
#include "ui/text_images.hpp"

namespace zh {
namespace {

// The property of a picture's text format that holds its index in the pictures vector;
// draw_pictures sets it and drawObject reads it.
constexpr int kPictureIndex = QTextFormat::UserProperty + 1;
constexpr const char* kPictureScheme = "zh-picture:";
constexpr double kCssDpi = 96;

QString qstr(const std::string& s) {
  return QString::fromStdString(s);
}

// Draws a sheet's pictures where the text holds them: from their SVG, so a
// PDF or a printer gets lines and text, not pixels.
class PictureObject : public QObject, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)

 public:
  // Renderers stand in the order of `pictures`, so index N draws picture N. They are children of
  // this object, which is itself a child of the document, and so live as long as the text that
  // draws them.
  PictureObject(const std::vector<SheetPicture>& pictures, QObject* parent) : QObject(parent) {
    for (const SheetPicture& p : pictures)
      renderers_.push_back(new QSvgRenderer(QByteArray::fromStdString(p.svg), this));
  }

  // The size in CSS pixels, on a printer or PDF as many of its dots as make
  // the same length.
  QSizeF intrinsicSize(QTextDocument* doc, int, const QTextFormat& format) override {
    QSizeF size(format.doubleProperty(QTextFormat::ImageWidth),
                format.doubleProperty(QTextFormat::ImageHeight));
    // A picture 96 CSS pixels wide takes 600 dots on a 600 dpi device. Under lay_out_pages the
    // layout's device has 96 dpi, so the factor is 1 and the painter's own scale enlarges the
    // picture for the printer.
    if (const QPaintDevice* device = doc->documentLayout()->paintDevice())
      size *= device->logicalDpiY() / kCssDpi;
    return size;
  }

  void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                  const QTextFormat& format) override {
    const int i = format.intProperty(kPictureIndex);
    // An index outside the vector draws nothing, leaving its space blank.
    if (i >= 0 && i < static_cast<int>(renderers_.size())) renderers_[i]->render(painter, rect);
  }

 private:
  std::vector<QSvgRenderer*> renderers_;
};

// The <img> of each picture the HTML refers to becomes the object that draws it.
void draw_pictures(QTextDocument& doc, const std::vector<SheetPicture>& pictures) {
  doc.documentLayout()->registerHandler(kPictureObject, new PictureObject(pictures, &doc));
  change_images(doc, [](const QTextImageFormat& image) -> std::optional<QTextCharFormat> {
    if (!image.name().startsWith(QLatin1String(kPictureScheme))) return std::nullopt;
    QTextCharFormat object;
    object.setObjectType(kPictureObject);
    // "zh-picture:2" gives index 2; the width and height are carried over because intrinsicSize
    // has no other source for them.
    object.setProperty(kPictureIndex,
                       image.name().mid(qsizetype(std::strlen(kPictureScheme))).toInt());
    object.setProperty(QTextFormat::ImageWidth, image.width());
    object.setProperty(QTextFormat::ImageHeight, image.height());
    return object;
  });
}

// The sheet on the pages of a PDF or a printer, in the faces of paper.
bool print_on(const SheetDocument& d, QPagedPaintDevice& device) {
  // Built anew for each output, because paint_pages changes the document it lays out: it inserts
  // word joiners, resizes pictures and adds page breaks.
  const std::unique_ptr<QTextDocument> doc = sheet_text_document(d);
  doc->setDefaultFont(sheet_font(10.5));
  return paint_pages(d, *doc, device);
}

// The title block's eight columns, captions narrower than what they name.
void set_title_columns(QTextDocument& doc) {
  for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
    auto* table = qobject_cast<QTextTable*>(frame);
    // The title block is recognised by its column count alone, among the tables directly under the
    // root frame.
    if (!table || table->columns() != kTitleColumns) continue;
    QTextTableFormat f = table->format();
    QList<QTextLength> widths;
    for (int i = 0; i < kTitleColumns; ++i)
      widths << QTextLength(QTextLength::PercentageLength,
                            i % 2 == 0 ? kTitleKeyPercent : kTitleValuePercent);
    f.setColumnWidthConstraints(widths);
    table->setFormat(f);
  }
}

// The part after the last dot, so "a.b.PDF" gives "pdf", and a name without a dot gives an empty
// string.
std::string lower_suffix(const QString& path) {
  return QFileInfo(path).suffix().toLower().toStdString();
}

QByteArray pdf_bytes(const SheetDocument& d) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    // The writer has its own scope, so it is destroyed before the bytes it writes through the
    // buffer are returned.
    QPdfWriter writer(&buffer);
    writer.setTitle(qstr(d.caption + " 计算书"));
    writer.setCreator(QString::fromUtf8(product::kName));
    // Empty bytes are the sign of failure that export_sheet turns into an error sentence.
    if (!print_on(d, writer)) return {};
  }
  return bytes;
}

QByteArray odt_bytes(const SheetDocument& d) {
  const PrintFaces faces = sheet_faces();
  return QByteArray::fromStdString(
      sheet_odt(d, {faces.latin.toStdString(), faces.cjk.toStdString()}));
}

}  // namespace

std::unique_ptr<QTextDocument> html_text_document(const std::string& html,
                                                  const std::vector<SheetPicture>& pictures) {
  auto doc = std::make_unique<QTextDocument>();
  for (std::size_t i = 0; i < pictures.size(); ++i)
    doc->addResource(QTextDocument::ImageResource,
                     QUrl(QString(kPictureScheme) + QString::number(i)),
                     QByteArray::fromStdString(pictures[i].svg));
  doc->setHtml(qstr(html));
  set_title_columns(*doc);
  // Comes after setHtml, since it replaces the image fragments that the HTML creates.
  draw_pictures(*doc, pictures);
  return doc;
}

std::unique_ptr<QTextDocument> sheet_text_document(const SheetDocument& d) {
  // Referenced leaves the "zh-picture:N" names in the HTML, which draw_pictures looks for; N
  // counts in d.pictures.
  return html_text_document(sheet_html(d, HtmlPictures::Referenced), d.pictures);
}

bool is_sheet_file(const QString& path) {
  const std::string ext = lower_suffix(path);
  return ext == "pdf" || ext == "odt" || ext == "docx" ||
         sheet_form_of(path.toStdString()).has_value();
}

QStringList sheet_file_filters() {
  return {QStringLiteral("PDF 文件 (*.pdf)"),    QStringLiteral("ODT 文档 (*.odt)"),
          QStringLiteral("Word 文档 (*.docx)"),  QStringLiteral("网页 (*.html *.htm)"),
          QStringLiteral("文本文件 (*.txt)"),    QStringLiteral("JSON 数据 (*.json)"),
          QStringLiteral("Markdown 文本 (*.md)")};
}

std::optional<QString> ask_export_file(QWidget* parent, const QStringList& filters,
                                       const QString& suggested, bool (*is_file)(const QString&)) {
  QString path = ask_file_to_save(parent, filters, QStringLiteral("pdf"), suggested);
  if (path.isEmpty()) return std::nullopt;
  // Appended, not swapped for the existing suffix: with is_sheet_file, "v1.2" becomes "v1.2.pdf"
  // and keeps its ".2".
  if (!is_file(path)) path += QStringLiteral(".pdf");
  // Without pandoc a Word document cannot be made; an ODT, which Word opens, can.
  if (QFileInfo(path).suffix().toLower() == "docx" && !pandoc_found()) {
    if (!ask(parent, QStringLiteral("计算书未导出"),
             QString::fromUtf8(kNoPandoc) + QStringLiteral("。\n要改为导出 ODT 吗？")))
      return std::nullopt;
    // Cuts the four letters "docx" in whatever case and keeps the dot: "a.docx" becomes "a.odt".
    path = path.left(path.size() - 4) + QStringLiteral("odt");
  }
  return path;
}

SaveResult save_docx(const std::string& markdown, const std::string& path) {
  std::string why;
  // On failure `why` holds the reason, which goes into the message, and nothing is saved.
  const std::optional<std::string> docx = docx_of_markdown(markdown, why, false);
  if (!docx) return {false, "计算书“" + path + "”没有写出：" + why + "。"};
  return save_file(path, *docx, "计算书");
}

SaveResult export_sheet(const SheetDocument& d, const std::string& path) {
  // `path` holds the name in the file system's encoding; it is decoded only to read the suffix,
  // and the writers get it unchanged.
  const QString name = QFile::decodeName(path.c_str());
  const std::string ext = lower_suffix(name);
  if (ext == "pdf" || ext == "odt") {
    const QByteArray bytes = ext == "pdf" ? pdf_bytes(d) : odt_bytes(d);
    if (bytes.isEmpty())
      return {false,
              "计算书“" + path + "”未能生成：" + (ext == "pdf" ? "PDF" : "ODT") + " 编码出错。"};
    // The view does not own its data; `bytes` must outlive the call.
    return save_file(path, std::string_view(bytes.constData(), std::size_t(bytes.size())),
                     "计算书");
  }
  if (ext == "docx") return save_docx(sheet_docx_markdown(d), path);
  const std::optional<SheetForm> form = sheet_form_of(path);
  // An extension of no known form is refused before anything is written.
  if (!form)
    return {false,
            "计算书“" + path + "”的扩展名不是 .pdf、.odt、.docx、.html、.txt、.json 或 .md。"};
  return save_sheet(d, *form, path);
}

// Shares print_on with the PDF, so lay_out_pages sets A4 and the margins on the printer too,
// replacing those it had.
void print_sheet(const SheetDocument& d, QPrinter& printer) {
  print_on(d, printer);
}

}  // namespace zh

#include "sheet_export.moc"
