#pragma once
// The boundary element window's picture: the wall end of the last press in
// plan, with its confined zone, stirrup legs, bars and dimensions.

#include "ui/drawings/drawing.hpp"
#include "ui/drawings/form_ysgj_plan.hpp"
#include "wall/form_ysgj.hpp"

namespace zh {

class WallEndDrawing : public Drawing {
 public:
  WallEndDrawing(const Form& form, QWidget* parent)
      : Drawing(form, parent), window_(dynamic_cast<const Form_ysgj&>(form)) {}
  QSize sizeHint() const override { return {440, 430}; }
  QSize minimumSizeHint() const override { return {320, 300}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  const Form_ysgj& window_;
};

}  // namespace zh
