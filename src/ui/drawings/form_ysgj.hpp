#pragma once
// The boundary element window's picture: the wall end of the last press in
// plan, with its confined zone, stirrup legs, bars and dimensions.

#include "ui/drawings/drawing.hpp"
#include "ui/drawings/form_ysgj_plan.hpp"

namespace zh {

class WallEndDrawing : public Drawing {
 public:
  using Drawing::Drawing;
  QSize sizeHint() const override { return {440, 430}; }
  QSize minimumSizeHint() const override { return {320, 300}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  WallEndValues values() const;
  QString number_part(const char* control) const;
};

}  // namespace zh
