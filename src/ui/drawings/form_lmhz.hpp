#pragma once
// The floor loads window's picture: the floor of the last press cut through,
// its layers from the cover on top to the plaster ceiling below, each as
// thick as the press read it.

#include "loads/form_lmhz.hpp"
#include "ui/drawings/drawing.hpp"

namespace zh {

class FloorLayersDrawing : public Drawing {
 public:
  FloorLayersDrawing(const Form& form, QWidget* parent)
      : Drawing(form, parent), window_(dynamic_cast<const form_lmhz&>(form)) {}
  QSize sizeHint() const override { return {300, 190}; }
  QSize minimumSizeHint() const override { return {280, 170}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  const form_lmhz& window_;
};

}  // namespace zh
