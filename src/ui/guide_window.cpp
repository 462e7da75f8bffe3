#include "ui/guide_window.hpp"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <map>
#include <vector>

#include "ui/guide_reader.hpp"
#include "ui/text_images.hpp"

namespace zh {
namespace {

constexpr const char* kCaption = "使用说明";

// Room for a line of text and a picture at most kPictureWidth wide, with the
// scroll bar, on a 1024 px screen.
const QSize kNaturalSize{1000, 760};
constexpr int kPictureWidth = 900;
// The pictures are taken at twice the size a window has on the screen
// (scripts/screenshots.sh), and shown at that size: sharp on a screen of
// twice the density, smoothly scaled down on an ordinary one.
constexpr int kPictureScale = 2;

// The guide's browser: a picture is read from its file when it is first
// drawn, at the width the text lays it out, smoothly scaled (the text's own
// scaling drops pixels, and "1500" would read "150C").
class GuideBrowser : public QTextBrowser {
 public:
  explicit GuideBrowser(QWidget* parent) : QTextBrowser(parent) {
    // Named before a reader can ask what it is: a document of headings and links.
    setObjectName("guide");
  }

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
    : Window(kGuideName, QString::fromUtf8(kCaption)) {
  static const bool readers_told = [] {
    QAccessible::installFactory(guide_reader);
    return true;
  }();
  (void)readers_told;
  browser_ = new GuideBrowser(this);
  // A text to read: its window may be made larger.
  set_resizable(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  browser_->setOpenLinks(false);
  connect(browser_, &QTextBrowser::anchorClicked, this, &Form_guide::follow);
  layout->addWidget(browser_);
  layout->addWidget(make_find_bar());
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
                  const int width = std::min(size.width() / kPictureScale, kPictureWidth);
                  image.setWidth(width);
                  image.setHeight(double(size.height()) * width / size.width());
                  widths[image.name()] = width;
                  return image;
                });
}

// Ctrl+F finds text in the guide: Enter the next place, Shift+Enter the one
// before, from where the view is, round past the end; Escape puts the bar away.
QWidget* Form_guide::make_find_bar() {
  auto* bar = new QWidget(this);
  bar->setObjectName("find_bar");
  auto* line = new QHBoxLayout(bar);
  line->setContentsMargins(6, 4, 6, 4);
  auto* label = new QLabel(QStringLiteral("查找："), bar);
  find_ = new QLineEdit(bar);
  find_->setObjectName("find");
  find_->setAccessibleName(QStringLiteral("查找"));
  label->setBuddy(find_);
  found_ = new QLabel(bar);
  found_->setObjectName("found");
  line->addWidget(label);
  line->addWidget(find_, 1);
  line->addWidget(found_);
  bar->hide();
  auto* open = new QShortcut(QKeySequence::Find, this);
  connect(open, &QShortcut::activated, this, [this, bar] {
    bar->show();
    find_->setFocus();
    find_->selectAll();
  });
  connect(find_, &QLineEdit::returnPressed, this, [this] {
    find(QGuiApplication::keyboardModifiers() & Qt::ShiftModifier ? QTextDocument::FindBackward
                                                                  : QTextDocument::FindFlags());
  });
  auto* away = new QShortcut(QKeySequence(Qt::Key_Escape), find_);
  away->setContext(Qt::WidgetShortcut);
  connect(away, &QShortcut::activated, this, [this, bar] {
    bar->hide();
    browser_->setFocus();
  });
  return bar;
}

bool Form_guide::find(QTextDocument::FindFlags flags) {
  const QString wanted = find_->text();
  if (wanted.isEmpty()) return false;
  bool found = browser_->find(wanted, flags);
  if (!found) {
    // Round past the end (or the start) once.
    QTextCursor from(browser_->document());
    if (flags & QTextDocument::FindBackward) from.movePosition(QTextCursor::End);
    browser_->setTextCursor(from);
    found = browser_->find(wanted, flags);
  }
  found_->setText(found ? QString() : QStringLiteral("找不到“%1”").arg(wanted));
  return found;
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
