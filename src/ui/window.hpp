#pragma once
// What every window of the toolbox has in common: an object name that is its
// form name, a caption, the program's icon, a close box but no maximise
// button, no owner, and a first showing centred on the screen.

#include <QWidget>

namespace zh {

class Window : public QWidget {
  Q_OBJECT

 public:
  Window(const QString& name, const QString& caption);

  // Shows the window, in the centre of the screen the first time, and brings
  // it to the front with whatever it holds.
  void present();

  // Closes the window without asking anything, as ending the program does
  // once it has asked about every window at once.
  void close_quietly();

 signals:
  // The window accepted a close; it is deleted once control returns to the
  // event loop, so it no longer counts as open from here on.
  void closing();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool closing_quietly() const { return quietly_; }

 private:
  void place_centred();
  bool placed_ = false;
  bool fitted_ = false;
  bool quietly_ = false;
};

}  // namespace zh
