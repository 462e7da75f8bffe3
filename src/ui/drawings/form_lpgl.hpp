#pragma once
// The stirrups-along-the-beam window's picture: the beam between two
// supports with the stirrups of the last press, at half the spacing in the
// dense zones at its ends and at the spacing in the ordinary zone between,
// and its section with the stirrups' legs.

#include "beam/form_lpgl.hpp"
#include "ui/drawings/drawing.hpp"

namespace zh {

class StirrupZonesDrawing : public Drawing {
 public:
  StirrupZonesDrawing(const Form& form, QWidget* parent)
      : Drawing(form, parent), window_(dynamic_cast<const Form_lpgl&>(form)) {}
  QSize sizeHint() const override { return {400, 220}; }
  QSize minimumSizeHint() const override { return {340, 190}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  const Form_lpgl& window_;
};

}  // namespace zh
