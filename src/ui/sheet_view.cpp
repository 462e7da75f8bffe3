/*
 * Makes the sheet preview readable to assistive technology. Constructing a view installs a factory
 * with Qt's accessibility layer, and the factory answers for such a view with an adapter that is
 * both its widget and its text interface. Queries read the view's document and text cursor afresh,
 * so the adapter holds no copy of the text, and requests that move the cursor or the selection go
 * through one clamping helper.
 */
#include "ui/sheet_view.hpp"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QAccessibleWidget>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

namespace zh {
namespace {

// The view as a read-only text: its text is the document's plain text, in
// which the marks that begin and end a table and its cells are line ends, at
// the same offsets as the document's positions.
class SheetViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit SheetViewAccessible(SheetView* view)
      : QAccessibleWidget(view, QAccessible::EditableText), view_(view) {}

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.multiLine = true;
    return s;
  }

  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Value ? plain() : QAccessibleWidget::text(t);
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  QString text(int start, int end) const override { return plain().mid(start, end - start); }
  int characterCount() const override { return int(plain().size()); }

  int cursorPosition() const override { return view_->textCursor().position(); }
  void setCursorPosition(int position) override { select(position, position); }

  int selectionCount() const override { return view_->textCursor().hasSelection() ? 1 : 0; }
  void selection(int i, int* start, int* end) const override {
    const QTextCursor c = view_->textCursor();
    // Only selection 0 exists, in step with selectionCount(); another index, or no selection,
    // gives the empty range 0 to 0.
    const bool any = i == 0 && c.hasSelection();
    *start = any ? c.selectionStart() : 0;
    *end = any ? c.selectionEnd() : 0;
  }
  void addSelection(int start, int end) override { select(start, end); }
  void removeSelection(int) override { select(cursorPosition(), cursorPosition()); }
  void setSelection(int, int start, int end) override { select(start, end); }

  QRect characterRect(int offset) const override {
    QTextCursor c(view_->document());
    c.setPosition(std::clamp(offset, 0, characterCount()));
    QRect r = view_->cursorRect(c);
    // cursorRect() answers in viewport coordinates, while accessibility wants the screen's; the
    // size stays.
    r.moveTopLeft(view_->viewport()->mapToGlobal(r.topLeft()));
    return r;
  }
  int offsetAtPoint(const QPoint& point) const override {
    return view_->cursorForPosition(view_->viewport()->mapFromGlobal(point)).position();
  }
  void scrollToSubstring(int start, int) override {
    select(start, start);
    view_->ensureCursorVisible();
  }
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }

 private:
  QString plain() const { return view_->document()->toPlainText(); }
  // Both ends are held between 0 and the text's length, since a cursor refuses positions outside
  // its document: in a text of 10 characters, 4 to 50 selects 4 to 10. The anchor stands at start
  // and the cursor at end, so equal ends clear the selection.
  void select(int start, int end) {
    const int most = characterCount();
    QTextCursor c(view_->document());
    c.setPosition(std::clamp(start, 0, most));
    c.setPosition(std::clamp(end, 0, most), QTextCursor::KeepAnchor);
    view_->setTextCursor(c);
  }
  SheetView* view_;
};

QAccessibleInterface* accessible_of(const QString& class_name, QObject* object) {
  // Qt offers other class names too, and null leaves those to their usual interfaces. The match,
  // namespace included, is what makes the static_cast below valid.
  if (class_name != QLatin1String("zh::SheetView")) return nullptr;
  return new SheetViewAccessible(static_cast<SheetView*>(object));
}

}  // namespace

SheetView::SheetView(QWidget* parent) : QTextBrowser(parent) {
  static const bool installed = [] {
    QAccessible::installFactory(accessible_of);
    return true;
  }();
  (void)installed;
}

}  // namespace zh
