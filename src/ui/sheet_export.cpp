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
#include <QUrl>
#include <cstring>

#include "core/product.hpp"
#include "core/sheet_forms.hpp"
#include "ui/look.hpp"
#include "ui/text_images.hpp"

namespace zh {
namespace {

constexpr int kPictureObject = QTextFormat::UserObject + 1;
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
  PictureObject(const std::vector<SheetPicture>& pictures, QObject* parent) : QObject(parent) {
    for (const SheetPicture& p : pictures)
      renderers_.push_back(new QSvgRenderer(QByteArray::fromStdString(p.svg), this));
  }

  // The size in CSS pixels, on a printer or PDF as many of its dots as make
  // the same length.
  QSizeF intrinsicSize(QTextDocument* doc, int, const QTextFormat& format) override {
    QSizeF size(format.doubleProperty(QTextFormat::ImageWidth),
                format.doubleProperty(QTextFormat::ImageHeight));
    if (const QPaintDevice* device = doc->documentLayout()->paintDevice())
      size *= device->logicalDpiY() / kCssDpi;
    return size;
  }

  void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                  const QTextFormat& format) override {
    const int i = format.intProperty(kPictureIndex);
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
    object.setProperty(kPictureIndex,
                       image.name().mid(qsizetype(std::strlen(kPictureScheme))).toInt());
    object.setProperty(QTextFormat::ImageWidth, image.width());
    object.setProperty(QTextFormat::ImageHeight, image.height());
    return object;
  });
}

// The page of every sheet on paper: A4 with the margins of a calculation
// book, the text in the print face (whose glyphs copy back as the text).
void set_up_page(QTextDocument& doc, QPagedPaintDevice& device) {
  device.setPageSize(QPageSize(QPageSize::A4));
  device.setPageMargins(QMarginsF(22, 20, 18, 20), QPageLayout::Millimeter);
  doc.setDefaultFont(print_font(10.5));
}

std::string lower_suffix(const QString& path) {
  return QFileInfo(path).suffix().toLower().toStdString();
}

QByteArray pdf_bytes(const SheetDocument& d) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setTitle(qstr(d.caption + " 计算书"));
    writer.setCreator(QString::fromUtf8(product::kName));
    const std::unique_ptr<QTextDocument> doc = sheet_text_document(d);
    set_up_page(*doc, writer);
    doc->print(&writer);
  }
  return bytes;
}

QByteArray odt_bytes(const SheetDocument& d) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  const std::unique_ptr<QTextDocument> doc = sheet_text_document(d, PictureHolding::Resources);
  doc->setDefaultFont(print_font(10.5));
  QTextDocumentWriter writer(&buffer, "odf");
  if (!writer.write(doc.get())) return {};
  return bytes;
}

}  // namespace

std::unique_ptr<QTextDocument> sheet_text_document(const SheetDocument& d, PictureHolding holding) {
  auto doc = std::make_unique<QTextDocument>();
  for (std::size_t i = 0; i < d.pictures.size(); ++i)
    doc->addResource(QTextDocument::ImageResource,
                     QUrl(QString(kPictureScheme) + QString::number(i)),
                     QByteArray::fromStdString(d.pictures[i].svg));
  doc->setHtml(qstr(sheet_html(d, HtmlPictures::Referenced)));
  if (holding == PictureHolding::Drawn) draw_pictures(*doc, d.pictures);
  return doc;
}

bool is_sheet_file(const QString& path) {
  const std::string ext = lower_suffix(path);
  return ext == "pdf" || ext == "odt" || sheet_form_of(path.toStdString()).has_value();
}

QStringList sheet_file_filters() {
  return {QStringLiteral("PDF 文件 (*.pdf)"),    QStringLiteral("ODT 文档 (*.odt)"),
          QStringLiteral("网页 (*.html *.htm)"), QStringLiteral("文本文件 (*.txt)"),
          QStringLiteral("JSON 数据 (*.json)"),  QStringLiteral("Markdown 文本 (*.md)")};
}

SaveResult export_sheet(const SheetDocument& d, const std::string& path) {
  const QString name = QFile::decodeName(path.c_str());
  const std::string ext = lower_suffix(name);
  if (ext == "pdf" || ext == "odt") {
    const QByteArray bytes = ext == "pdf" ? pdf_bytes(d) : odt_bytes(d);
    if (bytes.isEmpty())
      return {false,
              "计算书“" + path + "”未能生成：" + (ext == "pdf" ? "PDF" : "ODT") + " 编码出错。"};
    return save_file(path, std::string_view(bytes.constData(), std::size_t(bytes.size())),
                     "计算书");
  }
  const std::optional<SheetForm> form = sheet_form_of(path);
  if (!form)
    return {false, "计算书“" + path + "”的扩展名不是 .pdf、.odt、.html、.txt、.json 或 .md。"};
  return save_sheet(d, *form, path);
}

void print_sheet(const SheetDocument& d, QPrinter& printer) {
  const std::unique_ptr<QTextDocument> doc = sheet_text_document(d);
  set_up_page(*doc, printer);
  doc->print(&printer);
}

}  // namespace zh

#include "sheet_export.moc"
