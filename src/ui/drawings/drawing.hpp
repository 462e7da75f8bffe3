#pragma once
// A window's picture: a member sketch drawn with QPainter from the form it
// stands in. The generic window finds it by the window's and the picture's
// names and repaints it after every change of the form, so a sketch may read
// any control's text (the typed values, or the results of the last press).

#include <QWidget>
#include <string>
#include <string_view>

#include "core/form.hpp"

namespace zh {

class Drawing : public QWidget {
 public:
  Drawing(const Form& form, QWidget* parent) : QWidget(parent), form_(form) {}

  // Whether the sketch is drawn from the inputs as they are typed. One drawn
  // from what the last calculation kept changes only when the window writes
  // a field or its results go out of date, not with each keystroke.
  virtual bool follows_typing() const { return false; }

 protected:
  const Form& form() const { return form_; }
  // A control's text read the forgiving way (0 when it holds no number), for
  // proportions and labels of the sketch; never the window's arithmetic.
  double value(std::string_view control) const;
  const std::string& text_of(std::string_view control) const { return form_.text_of(control); }

 private:
  const Form& form_;
};

// The sketch of picture `picture` of `form`, or nullptr when the window has none.
Drawing* make_drawing(const Form& form, const Control& picture, QWidget* parent);

// What the sketch shows, as its calculation sheet captions it.
std::string drawing_caption(const Form& form, const Control& picture);

}  // namespace zh
