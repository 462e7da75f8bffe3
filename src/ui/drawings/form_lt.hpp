#pragma once
// The plate stair window's picture: the flight of the last calculation in
// profile, its steps, the landings folded into its span, the waist slab's
// thickness and the main bars along its soffit.

#include "stair/form_lt.hpp"
#include "ui/drawings/drawing.hpp"

namespace zh {

class StairFlightDrawing : public Drawing {
 public:
  StairFlightDrawing(const Form& form, QWidget* parent)
      : Drawing(form, parent), window_(dynamic_cast<const form_lt&>(form)) {}
  QSize sizeHint() const override { return {540, 210}; }
  QSize minimumSizeHint() const override { return {360, 180}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  const form_lt& window_;
};

}  // namespace zh
