#include "ui/guide_window.hpp"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <map>
#include <vector>

#include "ui/text_images.hpp"

namespace zh {
namespace {

constexpr const char* kCaption = "使用说明";

// Room for a line of text and a picture at most kPictureWidth wide, with the
// scroll bar, on a 1024 px screen.
const QSize kNaturalSize{1000, 760};
constexpr int kPictureWidth = 900;

// The guide's browser: a picture is read from its file when it is first
// drawn, at the width the text lays it out, smoothly scaled (the text's own
// scaling drops pixels, and "1500" would read "150C").
class GuideBrowser : public QTextBrowser {
 public:
  using QTextBrowser::QTextBrowser;

  // The width a picture is drawn at, by its name in the text.
  std::map<QString, int> widths;

  QVariant loadResource(int type, const QUrl& name) override {
    const QVariant bytes = QTextBrowser::loadResource(type, name);
    const auto width = widths.find(name.toString());
    if (type != QTextDocument::ImageResource || width == widths.end()) return bytes;
    QImage picture = QImage::fromData(bytes.toByteArray());
    const qreal ratio = devicePixelRatioF();
    if (picture.width() > width->second * ratio) {
      picture = picture.scaledToWidth(qRound(width->second * ratio), Qt::SmoothTransformation);
      picture.setDevicePixelRatio(ratio);
    }
    return picture;
  }
};

// The first heading for which `matches` holds.
template <typename Test>
QTextBlock heading_where(const QTextDocument& doc, Test matches) {
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    if (b.blockFormat().headingLevel() > 0 && matches(b.text())) return b;
  return {};
}

}  // namespace

QStringList guide_places(const QString& program_dir) {
  QStringList places;
  places << QDir::cleanPath(
      QDir(program_dir).filePath(QStringLiteral("../" ZH_GUIDE_DIR "/guide.md")));
  places << QStringLiteral(ZH_SOURCE_GUIDE);
  places << QStringLiteral(ZH_INSTALL_GUIDE_DIR "/guide.md");
  return places;
}

QStringList guide_places() {
  return guide_places(QCoreApplication::applicationDirPath());
}

QString find_guide(const QStringList& places) {
  for (const QString& p : places)
    if (QFileInfo(p).isFile()) return p;
  return {};
}

QString heading_anchor(const QString& heading) {
  QString anchor;
  for (const QChar c : heading.trimmed().toLower()) {
    if (c.isLetterOrNumber() || c == '-' || c == '_')
      anchor += c;
    else if (c == ' ')
      anchor += '-';
  }
  return anchor;
}

Form_guide::Form_guide(const QStringList& places)
    : Window(kGuideName, QString::fromUtf8(kCaption)), browser_(new GuideBrowser(this)) {
  // A text to read: its window may be made larger.
  set_resizable(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  browser_->setObjectName("guide");
  browser_->setOpenLinks(false);
  connect(browser_, &QTextBrowser::anchorClicked, this, &Form_guide::follow);
  layout->addWidget(browser_);
  const QString guide = find_guide(places);
  if (guide.isEmpty()) {
    browser_->setPlainText(QStringLiteral("找不到使用说明。程序依次找过：\n") + places.join('\n') +
                           QStringLiteral("\n请重新安装本程序，或阅读源码中的 docs/guide.md。"));
    return;
  }
  // Its pictures are found beside it.
  browser_->setSource(QUrl::fromLocalFile(guide), QTextDocument::MarkdownResource);
  fit_pictures();
}

// The widest windows are drawn smaller, so no picture needs a sideways scroll.
// Every picture's size is set from its file's header, so the text is laid out
// without decoding one.
void Form_guide::fit_pictures() {
  auto& widths = static_cast<GuideBrowser&>(*browser_).widths;
  change_images(*browser_->document(),
                [&](QTextImageFormat image) -> std::optional<QTextCharFormat> {
                  const QUrl file = browser_->source().resolved(QUrl(image.name()));
                  const QSize size = QImageReader(file.toLocalFile()).size();
                  if (!size.isValid()) return std::nullopt;
                  const int width = std::min(size.width(), kPictureWidth);
                  image.setWidth(width);
                  image.setHeight(double(size.height()) * width / size.width());
                  widths[image.name()] = width;
                  return image;
                });
}

QSize Form_guide::sizeHint() const {
  return kNaturalSize;
}

void Form_guide::show_section(std::string_view name) {
  const QString tag = QStringLiteral("（") +
                      QString::fromUtf8(name.data(), qsizetype(name.size())) + QStringLiteral("）");
  scroll_to(heading_where(*browser_->document(),
                          [&](const QString& text) { return text.contains(tag); }));
}

void Form_guide::follow(const QUrl& link) {
  if (link.scheme() == QLatin1String("http") || link.scheme() == QLatin1String("https") ||
      link.scheme() == QLatin1String("mailto")) {
    QDesktopServices::openUrl(link);
    return;
  }
  if (!link.hasFragment()) return;
  const QString anchor = link.fragment(QUrl::FullyDecoded);
  scroll_to(heading_where(*browser_->document(),
                          [&](const QString& text) { return heading_anchor(text) == anchor; }));
}

// The heading at the top of the view. The document is laid out to its end
// first, so the scroll range reaches every heading.
void Form_guide::scroll_to(const QTextBlock& heading) {
  QScrollBar& bar = *browser_->verticalScrollBar();
  if (!heading.isValid()) {
    bar.setValue(0);
    return;
  }
  QAbstractTextDocumentLayout& layout = *browser_->document()->documentLayout();
  layout.blockBoundingRect(browser_->document()->lastBlock());
  browser_->setTextCursor(QTextCursor(heading));
  bar.setValue(int(layout.blockBoundingRect(heading).top()));
}

}  // namespace zh
