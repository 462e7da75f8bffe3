#pragma once
// The preview's view of a calculation sheet, read by a screen reader as the
// sheet is written: its text with each cell of the title block on a line of
// its own (the text document joins cells by marks a reader does not say),
// its raised and lowered digits as the characters ² and ₀ the sheet holds.

#include <QTextBrowser>

namespace zh {

class SheetView : public QTextBrowser {
  Q_OBJECT

 public:
  explicit SheetView(QWidget* parent);
};

}  // namespace zh
