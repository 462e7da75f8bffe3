#include "beam/form_gjpl.hpp"

#include <cmath>
#include <vector>

#include "beam/detailing.hpp"
#include "beam/review.hpp"
#include "codes/gb50010_2002.hpp"
#include "codes/program.hpp"
#include "core/numeric.hpp"

namespace zh {

Form_gjpl::Form_gjpl() : Form(kName, "梁纵向钢筋配置（新规范）", kTitle) {
  frame("Frame2", "输入条件(mm)");
  text("Txt_asl", "梁钢筋面积(cm2)", "16",
       {.domain = not_negative("cm²").usually(usual::kSteelArea), .symbol = "A"});
  list("Combo1", "钢筋直径", "20", {"14", "16", "18", "20", "22", "25", "28", "32", "36"},
       {.domain = positive("mm").usually(usual::kBarDiameter), .symbol = "d"});
  text("Text2", "梁宽度", "200",
       {.domain = positive("mm").usually(usual::kSection), .symbol = "b"});
  text("txt_h", "梁高度", "500",
       {.domain = positive("mm").usually(usual::kSection), .symbol = "h"});
  text("Text5", "梁每侧保护层厚度", "25",
       {.domain = not_negative("mm").usually(usual::kCover), .symbol = "c"});

  frame("Frame1", "结果输出( 排2排时钢筋面积增大系数为1.05，3排为1.1 )");
  button("Command1", "计 算", on(&Form_gjpl::calculate), {.calculates = true});
  const ControlOptions result = {.centred = true, .result = true};
  ControlOptions beside = result;
  beside.same_row = true;
  text("Text3", "面钢筋", "", result);
  ControlOptions area = beside;
  area.unit = "mm2";
  area.symbol = "A_s,面";
  text("txt_asm", "面钢筋As", "", area.on_sheet_in("mm2"));
  // One caption stands beside both ratio fields.
  text("txt_pm", "实际配筋率(%)", "", beside.on_sheet_in("%"));
  text("Text4", "底钢筋", "", result);
  area.symbol = "A_s,底";
  text("txt_asd", "底钢筋As", "", area.on_sheet_in("mm2"));
  ControlOptions ratio = beside;
  ratio.called = "底钢筋实际配筋率";
  text("txt_pd", "", "", ratio.on_sheet_in("%"));

  frame("note_frame", "", {.boxed = false});
  label("note", "注意：《抗震规范》要求：配筋率大于2%时梁箍筋最小直径要求加 2 ！",
        {.warning = true});
  frame("Frame3", "图示", {.column = 1});
  picture("Picture1");
}

void Form_gjpl::calculate() {
  sketch_.drawn = false;
  // The area is shown first but read last.
  d_ = strict_q("Combo1");
  D_ = text_of("Combo1");
  b_ = strict_q("Text2");
  h_ = strict_q("txt_h");
  c_ = strict_q("Text5");
  const Q& c = c_;
  // d squared is the divisor of every count; a diameter whose square is zero
  // or past the range has no bars.
  nonzero(d_.v() * d_.v(), "Combo1", "钢筋直径 d");
  if (b_.v() - 2 * c.v() <= 0)
    stop("Text2", no_room_for_covers(b_.v(), c.v()) + "，请加大“" + label_of("Text2") + "”或减小“" +
                      label_of("Text5") + "”。");
  const BarsPerLayer per_layer = bars_per_layer(sheet(), d_, b_, c);
  As_ = sheet().let("A_s", 100 * strict_q("Txt_asl"),
                    {.unit = "mm²", .note = "所需钢筋面积换算为 mm²", .source = &kArithmetic});
  in_range(As_.v(), {"Txt_asl"}, "钢筋面积 As");
  n_ = sheet().let(
      "n", bar_count(As_, d_),
      {.unit = "根", .note = "按面积所需根数：整数部分加一", .source = &program::kBarCount});
  fits_in_height(per_layer.bottom, per_layer.top, c);
  // The bottom may raise n for more layers; the top starts from that n.
  select({"Text4", "txt_asd", "txt_pd", "底", true}, per_layer.bottom, sketch_.bottom);
  select({"Text3", "txt_asm", "txt_pm", "面", false}, per_layer.top, sketch_.top);
  review_ratio_without_grades(sheet());
  sketch_.d = d_.v();
  sketch_.b = b_.v();
  sketch_.h = h_.v();
  sketch_.c = c.v();
  sketch_.drawn = true;
}

// Both faces' layers stand in the height: each layer a bar deep, a clear
// max(d, 25 mm) between layers and between the faces (as the code spaces
// bars in layers), the cover above and below. A face that three layers
// cannot hold has none. The layers are taken as the faces will take them.
void Form_gjpl::fits_in_height(const Q& bottom_layer, const Q& top_layer, const Q& c) {
  int layers = 0;
  {
    const Unrecorded quiet(sheet());
    const LayeredBars bottom = layered_bars(sheet(), n_, As_, d_, bottom_layer, "底");
    layers = bottom.layers + layered_bars(sheet(), bottom.n, As_, d_, top_layer, "面").layers;
  }
  if (layers == 0) return;
  const double d = d_.v(), gap = gb50010_2002::layer_clear_spacing(d);
  const double needed = 2 * c.v() + layers * d + (layers - 1) * gap;
  if (h_.v() >= needed) return;
  stop("txt_h", "梁高度 h = " + zh::text(h_.v()) + " mm 放不下上下共 " + std::to_string(layers) +
                    " 排 " + D_ + " mm 钢筋（连同上下各 " + zh::text(c.v()) +
                    " mm 保护层、排间净距 " + zh::text(gap) + " mm，至少需 " + zh::text(needed) +
                    " mm），请加大“" + label_of("txt_h") + "”，或减小“" + label_of("Text5") +
                    "”、“" + label_of("Combo1") + "”、“" + label_of("Txt_asl") + "”。");
}

// Places n bars in as many layers as the count before enlarging asks for;
// "error" when three layers cannot take them. The area is written before the
// ratio is taken from it, as its field shows it, so both go in that order.
void Form_gjpl::select(const Face& face, const Q& per_layer, Sketch::Face& drawn) {
  const std::string side = face.side;
  const LayeredBars placed = layered_bars(sheet(), n_, As_, d_, per_layer, side);
  n_ = placed.n;
  drawn = {placed.layers, n_.v(), per_layer.v(), {}, 0, 0};
  if (placed.layers == 0) {
    for (const char* field : {face.bars, face.area, face.ratio}) write(field, "error");
    return;
  }
  drawn.bars = arrangement(face, per_layer.v(), placed.layers);
  write(face.bars, drawn.bars);
  const Q As_act =
      sheet().let("A_s," + side, bars_area(n_, d_),
                  {.unit = "mm²", .note = side + "筋实配面积，截取到整数", .source = &kArithmetic});
  in_range(As_act.v(), {"Txt_asl"}, "实配钢筋面积 As");
  write(face.area, As_act);
  drawn.As = As_act.v();
  // The ratio is taken from the area as its field shows it.
  const Q shown_area = strict_q(face.area);
  nonzero(b_.v(), "Text2", "梁宽度 b");
  nonzero(h_.v(), "txt_h", "梁高度 h");
  const Q rho = sheet().let(
      "ρ_" + side, gross_ratio(shown_area, b_, h_),
      {.unit = "%", .note = side + "筋对全截面 b·h 的配筋率，截取到 0.1%", .source = &kArithmetic});
  if (!std::isfinite(rho.v())) {
    const char* cause = std::fabs(b_.v()) < std::fabs(h_.v()) ? "Text2" : "txt_h";
    too_small(cause, "配筋率");
  }
  write(face.ratio, rho);
  drawn.rho = rho.v();
  review_face_bars(sheet(), {.face = side,
                             .rho = rho,
                             .As = As_act,
                             .b = b_,
                             .h = h_,
                             .c = c_,
                             .d = d_,
                             .n = n_,
                             .per_layer = per_layer,
                             .layers = placed.layers});
}

// "6D20(2/4)": the count, "D", the diameter as typed, then the layers. The
// partly filled layer holds what the full ones leave, even past per_layer.
std::string Form_gjpl::arrangement(const Face& face, double per_layer, int layers) const {
  std::string out = shown(face.bars, n_.v()) + "D" + D_;
  if (layers == 1) return out;
  std::vector<std::string> parts(layers - 1, shown(face.bars, per_layer));
  const std::string partial = shown(face.bars, n_.v() - (layers - 1) * per_layer);
  if (face.partial_first)
    parts.insert(parts.begin(), partial);
  else
    parts.push_back(partial);
  out += "(";
  for (std::size_t k = 0; k < parts.size(); ++k) out += (k ? "/" : "") + parts[k];
  return out + ")";
}

}  // namespace zh
