/*
 * Looks up the sketch for a form's picture by name and builds it, and gives the sketches their
 * shared painting behaviour. Paint requests pass through event(): a paint while the form is
 * current also queues an off-screen drawing of the out-of-date look, and a later paint, once the
 * form is no longer current, can copy that image instead of running the sketch's paintEvent.
 * drawing_out_of_date_ ties the two together, making out_of_date() true during the off-screen
 * pass.
 */
#include "ui/drawings/drawing.hpp"

#include <QEvent>
#include <QPaintEngine>
#include <QPainter>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/numeric.hpp"
#include "ui/drawings/form_fjgj.hpp"
#include "ui/drawings/form_gjpl.hpp"
#include "ui/drawings/form_jg.hpp"
#include "ui/drawings/form_kkl.hpp"
#include "ui/drawings/form_lf.hpp"
#include "ui/drawings/form_lmhz.hpp"
#include "ui/drawings/form_lpgl.hpp"
#include "ui/drawings/form_lt.hpp"
#include "ui/drawings/form_nd.hpp"
#include "ui/drawings/form_tyl.hpp"
#include "ui/drawings/form_yj.hpp"
#include "ui/drawings/form_ysgj.hpp"
#include "ui/drawings/form_zjpl.hpp"
#include "ui/drawings/form_zlgj.hpp"

namespace zh {
namespace {

using Factory = std::function<Drawing*(const Form&, QWidget*)>;

struct Sketch {
  std::string key;      // "window.picture"
  std::string caption;  // what it shows, in the calculation sheet
  Factory make;
};

template <typename D>
Sketch sketch(std::string window_and_picture, std::string caption) {
  // The lambda captures nothing; D alone fixes the class built. A non-null parent owns the new
  // widget, as Qt parents do.
  return {std::move(window_and_picture), std::move(caption),
          [](const Form& form, QWidget* parent) -> Drawing* { return new D(form, parent); }};
}

// Every sketch, as "window.picture". Add a line here for a new one.
const std::vector<Sketch>& sketches() {
  // Built on the first call and kept for the program's life, so the pointers find_sketch returns
  // stay valid. A key must name a form of the class its sketch expects: HangerDrawing, for one,
  // casts the form by reference, and a mismatch throws std::bad_cast.
  static const std::vector<Sketch> all = {
      sketch<RetainingWallSketch>("Form_tyl.Image1", "挡土墙及土压力示意"),
      sketch<OpeningSketch>("Form_kkl.Picture1", "圆孔位置及补强钢筋示意"),
      sketch<NeighbourOpeningsSketch>("Form_kkl.Picture2", "相邻圆孔示意"),
      sketch<WallEndDrawing>("Form_ysgj.Picture1", "剪力墙端部约束边缘构件示意"),
      sketch<BarLayersDrawing>("Form_zjpl.Picture1", "梁截面单排纵筋示意"),
      sketch<BarSelectionDrawing>("Form_gjpl.Picture1", "梁截面纵向钢筋配置示意"),
      sketch<StirrupZonesDrawing>("Form_lpgl.Picture1", "梁箍筋加密区与非加密区示意"),
      sketch<HangerDrawing>("Form_fjgj.Picture1", "主次梁相交处附加箍筋及吊筋示意"),
      sketch<FoldedBeamDrawing>("Form_zlgj.Picture1", "折梁内折角处附加箍筋示意"),
      sketch<SideBarsDrawing>("Form_yj.Picture1", "梁侧腰筋布置示意"),
      sketch<DeflectionDrawing>("Form_nd.Picture1", "截面配筋及挠度与允许值示意"),
      sketch<CrackWidthDrawing>("Form_lf.Picture1", "截面配筋及裂缝宽度与允许值示意"),
      sketch<PlatedBeamDrawing>("Form_jg.Picture1", "加固后梁截面及粘贴钢板示意"),
      sketch<StairFlightDrawing>("form_lt.Picture1", "梯段剖面及梯板受力钢筋示意"),
      sketch<FloorLayersDrawing>("form_lmhz.Picture1", "楼面构造层次示意"),
  };
  return all;
}

const Sketch* find_sketch(const Form& form, const Control& picture) {
  // Form "Form_kkl" with picture "Picture2" gives "Form_kkl.Picture2". The match is exact, case
  // included, and the first of any duplicates wins.
  const std::string key = form.name() + "." + picture.name;
  for (const Sketch& s : sketches())
    if (s.key == key) return &s;
  return nullptr;
}

}  // namespace

Drawing::Drawing(const Form& form, QWidget* parent) : QWidget(parent), form_(form) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void Drawing::redraw() {
  // Without this, a repaint while the form is not current could still show the old image.
  out_of_date_look_.drop();
  update();
}

// On screen or grabbed into an image the kept look stands in for the sketch;
// drawn into a sheet's vector picture or a printer it is drawn as lines.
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
  // render() in draw_out_of_date_look() sends its paint event back here; the flag lets it go
  // straight on to paintEvent.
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
  // Checked again because this runs later, when the widget may be hidden or the form changed.
  if (!isVisible() || !form_.current() || out_of_date_look_.fits(*this)) return;
  QPixmap look = image_for(*this);
  drawing_out_of_date_ = true;
  // Empty flags leave out the window background and children; event() queues this only for
  // sketches marked as painting their whole rectangle.
  render(&look, QPoint(), QRegion(), RenderFlags());
  // Left set, it would keep out_of_date() true and bypass the kept image.
  drawing_out_of_date_ = false;
  out_of_date_look_.keep(std::move(look));
}

double Drawing::value(std::string_view control) const {
  const double v = zh::lenient(form_.text_of(control));
  // Keeps NaN and infinity out of the sketch's geometry.
  return std::isfinite(v) ? v : 0;
}

Drawing* make_drawing(const Form& form, const Control& picture, QWidget* parent) {
  const Sketch* s = find_sketch(form, picture);
  return s ? s->make(form, parent) : nullptr;
}

std::string drawing_caption(const Form& form, const Control& picture) {
  const Sketch* s = find_sketch(form, picture);
  return s ? s->caption : std::string("示意图");
}

}  // namespace zh
