#include "ui/drawings/drawing.hpp"

#include <QEvent>
#include <QPaintEngine>
#include <QPainter>
#include <cmath>
#include <utility>

#include "ui/drawings/painter.hpp"

namespace zh {
namespace {

QSize q(drawing::Size s) {
  return {static_cast<int>(std::lround(s.width)), static_cast<int>(std::lround(s.height))};
}

}  // namespace

Drawing::Drawing(const Form& form, const PictureEntry& entry, QWidget* parent)
    : QWidget(parent), form_(form), entry_(entry) {
  // A picture with no background stands on the window's own.
  setAttribute(Qt::WA_OpaquePaintEvent, entry.make(form, entry.natural).background.has_value());
}

QSize Drawing::sizeHint() const {
  return q(entry_.natural);
}

QSize Drawing::minimumSizeHint() const {
  return q(entry_.least);
}

void Drawing::redraw() {
  out_of_date_look_.drop();
  update();
}

drawing::Picture Drawing::picture() const {
  return draw_picture(entry_, form_, {double(width()), double(height())}, out_of_date());
}

void Drawing::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paint(p, picture(), QRectF(rect()));
}

// On screen or grabbed into an image the kept look stands in for the picture;
// drawn into a vector picture or a printer it is drawn as lines.
bool Drawing::painted_as_image() const {
  const QPaintEngine* engine = nullptr;
  if (const QPainter* shared = sharedPainter())
    engine = shared->paintEngine();
  else if (const QPaintDevice* target = redirected(nullptr))
    engine = target->paintEngine();
  return !engine || engine->type() == QPaintEngine::Raster;
}

bool Drawing::event(QEvent* e) {
  if (e->type() == QEvent::Paint && !drawing_out_of_date_) {
    if (!form_.current() && out_of_date_look_.fits(*this) && painted_as_image()) {
      QPainter(this).drawPixmap(0, 0, out_of_date_look_.image());
      return true;
    }
    // Drawn current: the out-of-date look is drawn next, once idle.
    if (form_.current() && !out_of_date_look_.fits(*this) && testAttribute(Qt::WA_OpaquePaintEvent))
      out_of_date_look_.draw_when_idle(this, [this] { draw_out_of_date_look(); });
  }
  if (changes_look(*e)) out_of_date_look_.drop();
  return QWidget::event(e);
}

void Drawing::draw_out_of_date_look() {
  if (!isVisible() || !form_.current() || out_of_date_look_.fits(*this)) return;
  QPixmap look = image_for(*this);
  drawing_out_of_date_ = true;
  render(&look, QPoint(), QRegion(), RenderFlags());
  drawing_out_of_date_ = false;
  out_of_date_look_.keep(std::move(look));
}

Drawing* make_drawing(const Form& form, const Control& picture, QWidget* parent) {
  const PictureEntry* e = find_picture(form, picture);
  return e ? new Drawing(form, *e, parent) : nullptr;
}

}  // namespace zh
