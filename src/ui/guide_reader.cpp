/*
 * Gives assistive technology the guide's browser as a document with heading and link children. The
 * factory function makes a GuideReader for that browser, and questions about children first pass
 * through read_document(), which rebuilds the list of parts when the document's revision has
 * moved. Parts live in Qt's accessibility registry and are held here only by id, so forget_parts()
 * has to remove them there. Text, caret and selection are not cached: they are asked of the
 * browser each time, in document positions.
 */
#include "ui/guide_reader.hpp"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>

namespace zh {

// GuideBrowser declares no Q_OBJECT, so Qt passes its kind as "QTextBrowser"; the object name
// tells it from other browsers and must be set before the first query. Null leaves the object to
// Qt's other factories.
QAccessibleInterface* guide_reader(const QString& kind, QObject* object) {
  if (kind != QLatin1String("QTextBrowser") || object->objectName() != QLatin1String("guide"))
    return nullptr;
  return new GuideReader(*static_cast<QTextBrowser*>(object));
}

// A heading or a link of the guide: a stretch of its text, with what a
// reader says of it and, for a link, pressing it.
class GuideReader::Part : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  // Positions count characters in the document, with `end` just past the stretch. They hold only
  // for the revision they were read from.
  Part(GuideReader& guide, QAccessible::Role role, QString text, int start, int end, QUrl link)
      : guide_(guide),
        role_(role),
        text_(std::move(text)),
        start_(start),
        end_(end),
        link_(std::move(link)) {}

  bool isValid() const override { return true; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return guide_.window(); }
  QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation) const override {
    return {};
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return &guide_; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return text_;
    if (t == QAccessible::Description && role_ == QAccessible::Link) return link_.toString();
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  // Marks where the stretch begins: the caret's rectangle before its first character, moved from
  // viewport to screen coordinates.
  QRect rect() const override {
    QTextBrowser& b = guide_.browser();
    QTextCursor at(b.document());
    at.setPosition(start_);
    const QRect shown = b.cursorRect(at);
    return QRect(b.viewport()->mapToGlobal(shown.topLeft()), shown.size());
  }
  QAccessible::Role role() const override { return role_; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.focusable = role_ == QAccessible::Link;
    s.linked = role_ == QAccessible::Link;
    return s;
  }
  // Only links offer an action, so a heading is not announced as something to press. The cast
  // matters: with two bases, the action part has an address of its own.
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ActionInterface && role_ == QAccessible::Link)
      return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    // As a click on it: the browser says which link was followed.
    if (name == pressAction()) emit guide_.browser().anchorClicked(link_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  // A plain reference is enough, since the reader deletes its parts before it goes.
  GuideReader& guide_;
  QAccessible::Role role_;
  QString text_;
  int start_, end_;
  QUrl link_;
};

GuideReader::GuideReader(QTextBrowser& browser)
    : QAccessibleWidget(&browser, QAccessible::Document) {}

// The registry would otherwise keep parts whose guide_ refers to a destroyed reader.
GuideReader::~GuideReader() {
  forget_parts();
}

QTextBrowser& GuideReader::browser() const {
  return *static_cast<QTextBrowser*>(widget());
}

void GuideReader::forget_parts() {
  // Deletes the interface object as well as its registration, so pointers handed out by child()
  // end here.
  for (const QAccessible::Id id : parts_) QAccessible::deleteAccessibleInterface(id);
  parts_.clear();
}

// Every heading, and every stretch of text that links somewhere, in the order
// they are read.
void GuideReader::read_document() const {
  const int revision = browser().document()->revision();
  // An empty list is read again even at the same revision, which costs one more pass over a text
  // without headings or links.
  if (revision == read_revision_ && !parts_.isEmpty()) return;
  read_revision_ = revision;
  const_cast<GuideReader*>(this)->forget_parts();
  for (QTextBlock b = browser().document()->begin(); b.isValid(); b = b.next()) {
    // A block's length counts its closing separator, hence the 1 taken off: a four-character
    // heading at position 10 has length 5 and ends at 14. It is added before the links inside it.
    if (b.blockFormat().headingLevel() > 0)
      parts_ << QAccessible::registerAccessibleInterface(
          new Part(const_cast<GuideReader&>(*this), QAccessible::Heading, b.text(), b.position(),
                   b.position() + b.length() - 1, {}));
    // A fragment is a run of one character format, so a link with a bold word in its middle
    // becomes several link objects.
    for (auto f = b.begin(); !f.atEnd(); ++f) {
      const QTextFragment piece = f.fragment();
      if (!piece.isValid() || !piece.charFormat().isAnchor()) continue;
      const QString href = piece.charFormat().anchorHref();
      // An anchor can be a mere named target, with no address to follow.
      if (href.isEmpty()) continue;
      parts_ << QAccessible::registerAccessibleInterface(
          new Part(const_cast<GuideReader&>(*this), QAccessible::Link, piece.text(),
                   piece.position(), piece.position() + piece.length(), QUrl(href)));
    }
  }
}

void* GuideReader::interface_cast(QAccessible::InterfaceType t) {
  if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleWidget::interface_cast(t);
}

QString GuideReader::text(QAccessible::Text t) const {
  if (t == QAccessible::Value) return browser().toPlainText();
  return QAccessibleWidget::text(t);
}

int GuideReader::childCount() const {
  read_document();
  return static_cast<int>(parts_.size());
}

QAccessibleInterface* GuideReader::child(int index) const {
  read_document();
  if (index < 0 || index >= parts_.size()) return nullptr;
  // Parts are looked up by id, the same object each time until the text is read again.
  return QAccessible::accessibleInterface(parts_[index]);
}

int GuideReader::indexOfChild(const QAccessibleInterface* child) const {
  read_document();
  for (int i = 0; i < parts_.size(); ++i)
    if (QAccessible::accessibleInterface(parts_[i]) == child) return i;
  return -1;
}

// ---- the text --------------------------------------------------------------

void GuideReader::selection(int index, int* start, int* end) const {
  // Both ends are set to 0 first, so a caller without a selection still gets defined values.
  const QTextCursor c = browser().textCursor();
  *start = *end = 0;
  if (index != 0 || !c.hasSelection()) return;
  *start = c.selectionStart();
  *end = c.selectionEnd();
}

int GuideReader::selectionCount() const {
  return browser().textCursor().hasSelection() ? 1 : 0;
}

// The browser holds a single selection, so adding one replaces it.
void GuideReader::addSelection(int start, int end) {
  setSelection(0, start, end);
}

void GuideReader::removeSelection(int) {
  // textCursor() returns a copy; the change shows only once it is set back.
  QTextCursor c = browser().textCursor();
  c.clearSelection();
  browser().setTextCursor(c);
}

void GuideReader::setSelection(int, int start, int end) {
  QTextCursor c(browser().document());
  // Qt refuses a position outside the document, so both ends are clamped: with 100 characters, 90
  // to 500 selects 90 to 100. The first call sets the anchor, the second drags the caret from it.
  c.setPosition(std::clamp(start, 0, characterCount()));
  c.setPosition(std::clamp(end, 0, characterCount()), QTextCursor::KeepAnchor);
  browser().setTextCursor(c);
}

int GuideReader::cursorPosition() const {
  return browser().textCursor().position();
}

void GuideReader::setCursorPosition(int position) {
  QTextCursor c(browser().document());
  // Moving without KeepAnchor also drops any selection.
  c.setPosition(std::clamp(position, 0, characterCount()));
  browser().setTextCursor(c);
}

QString GuideReader::text(int start, int end) const {
  return browser().toPlainText().mid(start, end - start);
}

int GuideReader::characterCount() const {
  // Qt counts the final paragraph separator too, so an empty document has 1 there and 0 here. The
  // result is also the last valid caret position, which the clamps rely on.
  return browser().document()->characterCount() - 1;
}

QRect GuideReader::characterRect(int offset) const {
  QTextCursor at(browser().document());
  at.setPosition(std::clamp(offset, 0, characterCount()));
  const QRect shown = browser().cursorRect(at);
  return QRect(browser().viewport()->mapToGlobal(shown.topLeft()), shown.size());
}

int GuideReader::offsetAtPoint(const QPoint& point) const {
  // cursorForPosition() expects viewport coordinates, while readers ask in screen ones.
  return browser().cursorForPosition(browser().viewport()->mapFromGlobal(point)).position();
}

void GuideReader::scrollToSubstring(int start, int end) {
  // The caret ends up at `end`, and it is the caret that is then scrolled into view.
  setSelection(0, start, end);
  browser().ensureCursorVisible();
}

QString GuideReader::attributes(int offset, int* start, int* end) const {
  *start = offset;
  *end = offset + 1;
  return {};
}

}  // namespace zh
