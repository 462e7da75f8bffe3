#include "windows/pictures.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "beam/drawings/form_fjgj.hpp"
#include "beam/drawings/form_gjpl.hpp"
#include "beam/drawings/form_kkl.hpp"
#include "beam/drawings/form_lpgl.hpp"
#include "beam/drawings/form_yj.hpp"
#include "beam/drawings/form_zjpl.hpp"
#include "beam/drawings/form_zlgj.hpp"
#include "core/numeric.hpp"
#include "core/sheet_forms.hpp"
#include "drawing/geometry.hpp"
#include "drawing/marks.hpp"
#include "drawing/svg.hpp"
#include "drawing/text.hpp"
#include "loads/drawings/form_lmhz.hpp"
#include "loads/drawings/form_tyl.hpp"
#include "service/drawings/form_lf.hpp"
#include "service/drawings/form_nd.hpp"
#include "stair/drawings/form_lt.hpp"
#include "strengthen/drawings/form_jg.hpp"
#include "wall/drawings/form_ysgj.hpp"
#include "wall/form_ysgj.hpp"

namespace zh {
namespace {

using drawing::Picture;
using drawing::Size;

// A picture drawn from the sketch its window exposes.
template <typename F>
PictureEntry of_sketch(std::string key, std::string caption, Size natural, Size least,
                       OutOfDateLook look = OutOfDateLook::Veiled) {
  return {std::move(key),
          std::move(caption),
          natural,
          least,
          false,
          look,
          [](const Form& form, Size size) {
            return picture_of(dynamic_cast<const F&>(form).sketch(), size);
          }};
}

// A drawing that explains the window, the same whatever it holds: a page of
// its own size, scaled to its room, on the window's background; on a small
// screen it gives way down to 70 %, where its labels are still legible.
PictureEntry explaining(std::string key, std::string caption, Size page, Picture (*draw)()) {
  return {std::move(key),
          std::move(caption),
          page,
          {std::round(page.width * 0.7), std::round(page.height * 0.7)},
          false,
          OutOfDateLook::Unchanged,
          [draw](const Form&, Size) { return draw(); }};
}

// A number typed into a field, read the forgiving way (0 when it holds
// none), for the proportions and labels of a sketch; never the window's arithmetic.
double typed(const Form& form, std::string_view control) {
  const double v = lenient(form.text_of(control));
  return std::isfinite(v) ? v : 0;
}

// The retaining wall is drawn as its angles are typed.
PictureEntry retaining_wall_entry() {
  return {"Form_tyl.Image1",
          "挡土墙及土压力示意",
          {320, 260},
          {240, 200},
          true,
          OutOfDateLook::Unchanged,
          [](const Form& f, Size size) {
            return picture_of(RetainingWall{typed(f, "txt_a"), typed(f, "txt_B"), typed(f, "txt_d"),
                                            typed(f, "txt_q"), typed(f, "txt_h")},
                              size);
          }};
}

// Every picture, as "window.picture". Add a line here for a new one.
const std::vector<PictureEntry>& pictures() {
  static const std::vector<PictureEntry> all = {
      retaining_wall_entry(),
      explaining("Form_kkl.Picture1", "圆孔位置及补强钢筋示意", kOpeningPage, single_opening),
      explaining("Form_kkl.Picture2", "相邻圆孔示意", kOpeningPage, neighbouring_openings),
      // The wall end's plan tells it is of the last press without paling.
      of_sketch<Form_ysgj>("Form_ysgj.Picture1", "剪力墙端部约束边缘构件示意", {440, 430},
                           {320, 300}, OutOfDateLook::Noted),
      of_sketch<Form_zjpl>("Form_zjpl.Picture1", "梁截面单排纵筋示意", {300, 280}, {240, 220}),
      of_sketch<Form_gjpl>("Form_gjpl.Picture1", "梁截面纵向钢筋配置示意", {310, 300}, {260, 250}),
      of_sketch<Form_lpgl>("Form_lpgl.Picture1", "梁箍筋加密区与非加密区示意", {400, 220},
                           {340, 190}),
      of_sketch<Form_fjgj>("Form_fjgj.Picture1", "主次梁相交处附加箍筋及吊筋示意", {440, 270},
                           {360, 230}),
      of_sketch<Form_zlgj>("Form_zlgj.Picture1", "折梁内折角处附加箍筋示意", {340, 300},
                           {280, 240}),
      of_sketch<Form_yj>("Form_yj.Picture1", "梁侧腰筋布置示意", {300, 330}, {260, 260}),
      of_sketch<Form_nd>("Form_nd.Picture1", "截面配筋及挠度与允许值示意", {330, 300}, {260, 220}),
      of_sketch<Form_lf>("Form_lf.Picture1", "截面配筋及裂缝宽度与允许值示意", {300, 250},
                         {250, 200}),
      of_sketch<Form_jg>("Form_jg.Picture1", "加固后梁截面及粘贴钢板示意", {360, 230}, {300, 170}),
      of_sketch<form_lt>("form_lt.Picture1", "梯段剖面及梯板受力钢筋示意", {540, 210}, {360, 180}),
      of_sketch<form_lmhz>("form_lmhz.Picture1", "楼面构造层次示意", {300, 190}, {280, 170}),
  };
  return all;
}

// The out-of-date note on its patch, where it covers no text or line; at the
// top left when nowhere is free.
void tell_out_of_date(Picture& p) {
  const double w = drawing::width_of(p, kOutOfDateNote) + 4;
  const double h = drawing::text_height(p.text_size) + 3;
  const std::optional<drawing::Rect> room = drawing::free_room(p, w, h, 4);
  drawing::label(p, room ? room->top_left() : drawing::Point{4, 4}, kOutOfDateNote,
                 drawing::kBelowRight, drawing::kGrey);
}

}  // namespace

const PictureEntry* find_picture(const Form& form, const Control& picture) {
  const std::string key = form.name() + "." + picture.name;
  for (const PictureEntry& e : pictures())
    if (e.key == key) return &e;
  return nullptr;
}

Picture draw_picture(const PictureEntry& entry, const Form& form, Size size, bool out_of_date) {
  Picture p = entry.make(form, size);
  if (out_of_date) mark_out_of_date(entry, p);
  return p;
}

void mark_out_of_date(const PictureEntry& entry, Picture& p) {
  if (entry.look == OutOfDateLook::Unchanged) return;
  if (entry.look == OutOfDateLook::Veiled)
    p.add(drawing::Box{.rect = {0, 0, p.size.width, p.size.height},
                       .stroke = std::nullopt,
                       .fill = drawing::Colour{255, 255, 255, 150.0 / 255},
                       .part = drawing::Part::Veil});
  tell_out_of_date(p);
}

drawing::Size sheet_size(const PictureEntry& entry) {
  constexpr double kCssPerMm = 96 / 25.4;
  const double width = std::floor(kPaperTextWidthMm * kCssPerMm);
  const double height = std::floor(kPaperPictureMm * kCssPerMm);
  return {std::max(entry.least.width, std::min(entry.natural.width, width)),
          std::max(entry.least.height, std::min(entry.natural.height, height))};
}

std::vector<SheetPicture> sheet_pictures(const Form& form) {
  std::vector<SheetPicture> out;
  for (const Control& c : form.controls()) {
    if (c.kind != Kind::Picture || !c.visible) continue;
    const PictureEntry* e = find_picture(form, c);
    if (!e) continue;
    const Picture p = draw_picture(*e, form, sheet_size(*e), !form.current());
    out.push_back({e->caption, drawing::svg(p, e->caption), p.size.width, p.size.height});
  }
  return out;
}

SheetDocument sheet_document(const Form& form, const Project& project) {
  SheetDocument d = form.sheet_document(project);
  d.pictures = sheet_pictures(form);
  return d;
}

}  // namespace zh
