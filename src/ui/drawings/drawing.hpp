#pragma once
// A window's picture on screen. What it shows is made by Qt-free code: its
// entry in windows/pictures, found by "window.picture", turns what the window
// exposes (the sketch struct its last calculation kept, the inputs as typed,
// or nothing for a drawing that explains the window) into drawing primitives
// for the room it has; this widget paints those with QPainter (painter.hpp),
// as the sheets write the same primitives as SVG. The form window makes one
// for each picture it declares and tells it when the form may have changed.

#include <QWidget>
#include <optional>
#include <string>

#include "core/form.hpp"
#include "ui/kept_look.hpp"
#include "windows/pictures.hpp"

namespace zh {

// A picture paints all of its rectangle (on white) unless it stands on the
// window's background, so nothing under it is painted first. It repaints
// only what it draws otherwise: the window tells it when the form may have
// changed it, and it compares the primitives it would paint then with those
// it painted last, repainting the part where they differ (nothing when none
// does). While its results are current it keeps, drawn when the window is
// idle, the look it takes when they go out of date: the keystroke that greys
// them shows that image rather than drawing the picture again.
class Drawing : public QWidget {
 public:
  Drawing(const Form& form, const PictureEntry& entry, QWidget* parent);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // Whether the picture is drawn from the inputs as they are typed. One drawn
  // from what the last calculation kept changes only when the window writes
  // a field or its results go out of date, not with each keystroke.
  bool follows_typing() const { return entry_.follows_typing; }

  // What the picture shows may have changed (a field written, the results'
  // currency): once the window's action is done, before the window paints,
  // it repaints where it changed.
  void redraw();

  // The primitives it paints at its size now.
  drawing::Picture picture() const;

  // Whether the look of its results out of date is drawn, ready for the
  // keystroke that greys them.
  bool keeps_out_of_date_look() const { return out_of_date_look_.fits(*this); }

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  // Whether it is drawn as the picture of results that are out of date.
  bool out_of_date() const { return drawing_out_of_date_ || !form_.current(); }
  // The primitives the sketch makes at the picture's size, before any
  // out-of-date look.
  drawing::Picture sketch() const;
  // What has to be painted anew since it was last painted (empty when
  // nothing): a sketch that changed drops the kept look.
  QRect catch_up();
  void drop_out_of_date_look();
  void draw_out_of_date_look();
  bool painted_as_image() const;

  const Form& form_;
  const PictureEntry& entry_;
  bool due_ = false;  // told of a change not yet compared
  // What the screen shows: the primitives last painted, or (none) the kept look.
  std::optional<drawing::Picture> painted_;
  bool painted_out_of_date_ = false;
  KeptLook out_of_date_look_;
  std::optional<drawing::Picture> kept_sketch_;  // the sketch the kept look was drawn from
  bool drawing_out_of_date_ = false;
};

// The picture `picture` of `form`, or nullptr when the window has none.
Drawing* make_drawing(const Form& form, const Control& picture, QWidget* parent);

}  // namespace zh
