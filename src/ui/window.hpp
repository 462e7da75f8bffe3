#pragma once
// What every window of the toolbox has in common: an object name that is its
// form name, a caption, the program's icon, a close box but no maximise
// button, no owner, and a first showing centred on the screen. A window is of
// a fixed size (so no window manager offers to maximise it) that grows, as
// far as the screen allows, when what it shows needs more room.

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

  // Grows the window to what its layout now asks for (rows shown, a status
  // line of more lines), within the screen; it shrinks only as far as
  // least_size() lets it, so nothing a person looks at moves. Before the
  // first showing it does nothing.
  void fit_to_contents();

  // Whether windows may change size at all: the guide's text window may.
  void set_resizable(bool resizable) { resizable_ = resizable; }

 signals:
  // The window accepted a close; it is deleted once control returns to the
  // event loop, so it no longer counts as open from here on.
  void closing();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // The least height at which the window shows everything without scrolling
  // (its drawings and report views giving up the room they can spare).
  virtual int least_height() const { return minimumSizeHint().height(); }
  // The size the window now wants to show everything (at least its size).
  virtual QSize wanted_size() const;
  // The least size it may take as it follows what it shows: its size, so
  // nothing a person looks at moves; less where only room below everything
  // else is given back (a status line of fewer lines).
  virtual QSize least_size() const { return size(); }
  // Before its first showing: a window may lay itself out anew for a screen
  // whose room (less the window manager's frame) it does not fit.
  virtual void arrange_for(const QSize& /*room*/) {}
  bool closing_quietly() const { return quietly_; }

 private:
  void place_centred();
  void take_size(QSize size);
  QSize within(QSize natural, const QSize& room) const;
  void fit_to_frame(int tries);
  bool placed_ = false;
  bool resizable_ = false;
  QSize natural_;  // what the window would take on a screen large enough
  bool fitted_ = false;
  bool quietly_ = false;
};

}  // namespace zh
