#pragma once
// The guide as a screen reader sees it: a document whose text is read as the
// browser shows it, holding a heading object for every heading and a link
// object for every link, so a reader lists and jumps to them.

#include <QAccessibleWidget>
#include <QList>
#include <QString>

class QTextBrowser;

namespace zh {

class GuideReader : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  // Pressing a link is a click on it: the browser's anchorClicked.
  explicit GuideReader(QTextBrowser& browser);
  ~GuideReader() override;

  void* interface_cast(QAccessible::InterfaceType t) override;
  QAccessible::Role role() const override { return QAccessible::Document; }
  QString text(QAccessible::Text t) const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;

  // The text as the browser shows it.
  void selection(int index, int* start, int* end) const override;
  int selectionCount() const override;
  void addSelection(int start, int end) override;
  void removeSelection(int index) override;
  void setSelection(int index, int start, int end) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int start, int end) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int start, int end) override;
  QString attributes(int offset, int* start, int* end) const override;

 private:
  class Part;
  QTextBrowser& browser() const;
  // The headings and links of the text the browser holds now, read again
  // when the text has changed.
  void read_document() const;
  void forget_parts();

  mutable QList<QAccessible::Id> parts_;
  mutable int read_revision_ = -1;
};

// The guide's browser, the one named "guide", is read through a GuideReader:
// installed as the program's accessibility factory.
QAccessibleInterface* guide_reader(const QString& kind, QObject* object);

}  // namespace zh
