#pragma once
// An image of how a widget will look, drawn ahead while the window is idle,
// so the keystroke that needs that look shows the image instead of drawing
// it: a report's text under its out-of-date veil, a sketch drawn out of date,
// the status line's next sentence.

#include <QPixmap>
#include <functional>

class QEvent;
class QObject;
class QWidget;

namespace zh {

// Runs `work`, with `context` alive, once the window is idle: in a pass of
// the event loop waiting for the person, after every event pending then (the
// repaint a keystroke asked for included), never in the pass that handles a
// keystroke. Pieces of work run in turn, one in each pass, so that a
// keystroke that comes meanwhile waits for one piece at most.
void when_idle(QObject* context, std::function<void()> work);

// Runs the event loop until the work asked for the idle moments so far is
// done: a window at rest, as a person's next keystroke finds it.
void wait_until_idle();

class KeptLook {
 public:
  // Drawn for the widget's size and pixel ratio as they are now.
  bool fits(const QWidget& w) const;
  const QPixmap& image() const { return image_; }
  void keep(QPixmap image) { image_ = std::move(image); }
  void drop() { image_ = QPixmap(); }

  // Runs `draw` once the window is idle (once, however often it is asked
  // before then), with `context` alive.
  template <typename Draw>
  void draw_when_idle(QObject* context, Draw draw) {
    if (asked_) return;
    asked_ = true;
    when_idle(context, [this, draw] {
      asked_ = false;
      draw();
    });
  }

 private:
  QPixmap image_;  // null until drawn, and once it no longer shows the widget
  bool asked_ = false;
};

// Whether the event changes how any widget draws (its face, colours, style).
bool changes_look(const QEvent& e);

// An image of the widget's size and pixel ratio, filled with `fill`.
QPixmap image_for(const QWidget& w, const QColor& fill = Qt::transparent);

}  // namespace zh
