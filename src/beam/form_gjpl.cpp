#include "beam/form_gjpl.hpp"

#include <cmath>
#include <vector>

#include "beam/detailing.hpp"

namespace zh {

Form_gjpl::Form_gjpl() : Form(kName, "梁纵向钢筋配置（新规范）") {
  frame("Frame2", "输入条件(mm)");
  text("Txt_asl", "梁钢筋面积(cm2)", "16", {.domain = not_negative("cm²")});
  list("Combo1", "钢筋直径", "20", {"14", "16", "18", "20", "22", "25", "28", "32", "36"},
       {.domain = positive("mm")});
  text("Text2", "梁宽度", "200", {.domain = positive("mm")});
  text("txt_h", "梁高度", "500", {.domain = positive("mm")});
  text("Text5", "梁每侧保护层厚度", "25", {.domain = not_negative("mm")});

  frame("Frame1", "结果输出( 排2排时钢筋面积增大系数为1.05，3排为1.1 )");
  button("Command1", "计 算", [this] { calculate(); }, {.calculates = true});
  const ControlOptions result = {.centred = true, .result = true};
  ControlOptions beside = result;
  beside.same_row = true;
  text("Text3", "面钢筋", "", result);
  text("txt_asm", "面钢筋As", "", beside);
  // One caption stands beside both ratio fields.
  text("txt_pm", "实际配筋率(%)", "", beside);
  text("Text4", "底钢筋", "", result);
  text("txt_asd", "底钢筋As", "", beside);
  ControlOptions ratio = beside;
  ratio.called = "底钢筋实际配筋率";
  text("txt_pd", "", "", ratio);

  frame("note_frame", "", {.boxed = false});
  label("note", "注意：《抗震规范》要求：配筋率大于2%时梁箍筋最小直径要求加 2 ！",
        {.warning = true});
}

void Form_gjpl::calculate() {
  // The area is shown first but read last.
  d_ = strict("Combo1");
  D_ = text_of("Combo1");
  b_ = strict("Text2");
  h_ = strict("txt_h");
  const double c = strict("Text5");
  // d squared is the divisor of every count; a diameter whose square is zero
  // or past the range has no bars.
  nonzero(d_ * d_, "Combo1", "钢筋直径 d ");
  if (b_ - 2 * c <= 0)
    stop("Text2", no_room_for_covers(b_, c) + "，请加大“" + label_of("Text2") + "”或减小“" +
                      label_of("Text5") + "”。");
  const BarsPerLayer per_layer = bars_per_layer(d_, b_, c);
  As_ = strict("Txt_asl") * 100;
  in_range(As_, {"Txt_asl"}, "钢筋面积 As ");
  n_ = bar_count(As_, d_);
  // The bottom may raise n for more layers; the top starts from that n.
  select({"Text4", "txt_asd", "txt_pd", true}, per_layer.bottom);
  select({"Text3", "txt_asm", "txt_pm", false}, per_layer.top);
}

// Places n bars in as many layers as the count before enlarging asks for;
// "error" when three layers cannot take them. The area is written before the
// ratio is taken from it, as its field shows it, so both go in that order.
void Form_gjpl::select(const Face& face, double per_layer) {
  const LayeredBars placed = layered_bars(n_, As_, d_, per_layer);
  n_ = placed.n;
  if (placed.layers == 0) {
    for (const char* field : {face.bars, face.area, face.ratio}) write(field, "error");
    return;
  }
  write(face.bars, arrangement(face, per_layer, placed.layers));
  const double As_act = bars_area(n_, d_);
  in_range(As_act, {"Txt_asl"}, "实配钢筋面积 As ");
  write(face.area, As_act);
  const double shown_area = strict(face.area);
  nonzero(b_, "Text2", "梁宽度 b ");
  nonzero(h_, "txt_h", "梁高度 h ");
  const double rho = gross_ratio(shown_area, b_, h_);
  if (!std::isfinite(rho)) {
    const char* cause = std::fabs(b_) < std::fabs(h_) ? "Text2" : "txt_h";
    too_small(cause, "配筋率");
  }
  write(face.ratio, rho);
}

// "6D20(2/4)": the count, "D", the diameter as typed, then the layers. The
// partly filled layer holds what the full ones leave, even past per_layer.
std::string Form_gjpl::arrangement(const Face& face, double per_layer, int layers) const {
  std::string out = shown(face.bars, n_) + "D" + D_;
  if (layers == 1) return out;
  std::vector<std::string> parts(layers - 1, shown(face.bars, per_layer));
  const std::string partial = shown(face.bars, n_ - (layers - 1) * per_layer);
  if (face.partial_first)
    parts.insert(parts.begin(), partial);
  else
    parts.push_back(partial);
  out += "(";
  for (std::size_t k = 0; k < parts.size(); ++k) out += (k ? "/" : "") + parts[k];
  return out + ")";
}

}  // namespace zh
