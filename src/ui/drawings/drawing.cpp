#include "ui/drawings/drawing.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>
#include <utility>

#include "drawing/geometry.hpp"
#include "ui/drawings/painter.hpp"

namespace zh {
namespace {

QSize q(drawing::Size s) {
  return {static_cast<int>(std::lround(s.width)), static_cast<int>(std::lround(s.height))};
}

QEvent::Type catch_up_event() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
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

// Told while the window acts, it compares once the action is done: before
// the window's repaint, which a posted event of a lower priority asks for.
void Drawing::redraw() {
  if (due_) return;
  due_ = true;
  QCoreApplication::postEvent(this, new QEvent(catch_up_event()), Qt::HighEventPriority);
}

drawing::Picture Drawing::sketch() const {
  return entry_.make(form_, {double(width()), double(height())});
}

drawing::Picture Drawing::picture() const {
  drawing::Picture p = sketch();
  if (out_of_date()) mark_out_of_date(entry_, p);
  return p;
}

QRect Drawing::catch_up() {
  if (!due_) return {};
  due_ = false;
  drawing::Picture now = sketch();
  if (kept_sketch_ && now != *kept_sketch_) drop_out_of_date_look();
  const bool grey = out_of_date();
  // Greyed or made current again, all of it changes; the kept look, when it
  // is shown, shows the sketch still.
  if (grey != painted_out_of_date_ || (!painted_ && !(grey && kept_sketch_))) return rect();
  if (!painted_) return {};
  if (grey) mark_out_of_date(entry_, now);
  const std::optional<drawing::Rect> changed = drawing::changed_area(*painted_, now);
  return changed ? device_rect(now, QRectF(rect()), *changed) & rect() : QRect();
}

void Drawing::drop_out_of_date_look() {
  out_of_date_look_.drop();
  kept_sketch_.reset();
}

void Drawing::paintEvent(QPaintEvent* e) {
  drawing::Picture p = picture();
  QPainter painter(this);
  const QRect exposed = e->rect();
  paint(painter, p, QRectF(rect()),
        exposed.contains(rect()) ? std::nullopt : std::optional(exposed));
  if (drawing_out_of_date_) return;
  painted_ = std::move(p);
  painted_out_of_date_ = out_of_date();
}

// On screen or grabbed into an image the kept look stands in for the picture;
// drawn into a vector picture or a printer it is drawn as lines.
bool Drawing::painted_as_image() const {
  const QPaintEngine* engine = nullptr;
  if (const QPainter* shared = sharedPainter())
    engine = shared->paintEngine();
  else if (const QPaintDevice* target = redirected(nullptr))
    engine = target->paintEngine();
  // No engine found counts as an image.
  return !engine || engine->type() == QPaintEngine::Raster;
}

bool Drawing::event(QEvent* e) {
  if (e->type() == catch_up_event()) {
    if (const QRect changed = catch_up(); !changed.isEmpty()) update(changed);
    return true;
  }
  if (e->type() == QEvent::Paint && !drawing_out_of_date_) {
    // Painted before the comparison came (a grab), it draws what the form
    // holds now, and what this paint leaves out of that is painted next.
    const QRect changed = catch_up();
    if (!(QRegion(changed) - static_cast<QPaintEvent*>(e)->region()).isEmpty()) update(changed);
    if (!form_.current() && out_of_date_look_.fits(*this) && painted_as_image()) {
      QPainter(this).drawPixmap(0, 0, out_of_date_look_.image());
      painted_.reset();
      painted_out_of_date_ = true;
      return true;
    }
    // Drawn current: the out-of-date look is drawn next, once idle.
    if (form_.current() && !out_of_date_look_.fits(*this) && testAttribute(Qt::WA_OpaquePaintEvent))
      out_of_date_look_.draw_when_idle(this, [this] { draw_out_of_date_look(); });
  }
  if (changes_look(*e)) drop_out_of_date_look();
  return QWidget::event(e);
}

// Drawn from the sketch on screen, current: one that changed since is
// painted anew first, and then asks for its look again.
void Drawing::draw_out_of_date_look() {
  if (!isVisible() || !form_.current() || out_of_date_look_.fits(*this)) return;
  if (due_ || !painted_ || painted_out_of_date_) return;
  drawing::Picture now = sketch();
  if (now != *painted_) return;
  QPixmap look = image_for(*this);
  drawing_out_of_date_ = true;
  render(&look, QPoint(), QRegion(), RenderFlags());
  drawing_out_of_date_ = false;
  out_of_date_look_.keep(std::move(look));
  kept_sketch_ = std::move(now);
}

Drawing* make_drawing(const Form& form, const Control& picture, QWidget* parent) {
  const PictureEntry* e = find_picture(form, picture);
  return e ? new Drawing(form, *e, parent) : nullptr;
}

}  // namespace zh
