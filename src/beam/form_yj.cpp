#include "beam/form_yj.hpp"

#include <cmath>
#include <string>

#include "core/numeric.hpp"

namespace zh {

double side_bar_diameter(double d_req) {
  if (d_req / 2 == whole(d_req / 2)) return d_req == 24 ? 25 : d_req;
  const double d = whole(d_req + 1);
  return d / 2 == whole(d / 2) ? d : d + 1;
}

SideBars side_bars(const SideBarInput& in) {
  SideBars out;
  out.A_side = ((0.1 * in.b) * in.hw) / 100;
  out.A_code = out.A_side;
  // One bar for the first 450 mm of web, one more for every further 200 mm.
  out.n = whole((in.hw - 450) / 200) + (in.one_more_bar ? 2 : 1);
  // The side bars take at least a third of the torsion longitudinal steel.
  if (in.torsion && out.A_side <= in.Ast / 3) out.A_side = in.Ast / 3;
  out.d = side_bar_diameter(std::pow((out.A_side / out.n) / 0.785, 0.5));
  return out;
}

Form_yj::Form_yj() : Form(kName, "新规范腰筋计算2.2") {
  frame("heading_frame", "", {.boxed = false});
  label("heading", "梁腰筋计算", {.centred = true, .bold = true});
  label("heading_code", "根据GB50011-2001编制", {.centred = true});

  frame("Frame2", "输入条件(mm)");
  text("Txt_b", "梁宽度", "200");
  text("txt_h", "梁高度", "600");
  text("txt_as", "梁保护层厚度（as）", "35");
  text("txt_hb", "板厚度", "100");
  check("Chk_200", "输入实际计算抗扭纵筋面积(cm2)").on_click = [this] { torsion_shown(); };
  text("Text1", "", "10", {.hidden = true, .same_row = true});
  check("chk_20", "是否严格按规范执行腰筋间距不大于200(或人为加大腰筋条数)");

  frame("Frame1", "结果输出");
  button("Command1", "计算", [this] { calculate(); }, {.calculates = true});
  const ControlOptions result = {.centred = true, .result = true};
  text("Text3", "梁单侧腰筋", "", result);
  text("Text7", "梁单侧实配腰筋面积", "", result);
  text("Text4", "规范要求单侧面积", "", result);
  text("Text8", "梁hw", "", result);
  text("Text2", "纵筋增加面积", "", {.centred = true, .hidden = true, .result = true});
}

// The torsion area and what it adds show only while the box is ticked; their
// texts stay as they are.
void Form_yj::torsion_shown() {
  for (const char* name : {"Text1", "Text2"}) {
    if (control("Chk_200").checked)
      show(name);
    else
      hide(name);
  }
}

// Ast in mm2. Its field stands beside the check box whose caption names it, so
// a sentence about it names the box.
double Form_yj::torsion_area() const {
  try {
    const double Ast = strict("Text1") * 100;
    in_range(Ast, {"Text1"}, "抗扭纵筋面积 Ast ");
    return Ast;
  } catch (StopAction& e) {
    std::string& sentence = e.stop.sentence;
    const std::string unnamed = "“Text1”";
    if (const auto at = sentence.find(unnamed); at != std::string::npos)
      sentence.replace(at, unnamed.size(), "“" + label_of("Chk_200") + "”");
    throw;
  }
}

void Form_yj::calculate() {
  SideBarInput in;
  in.b = strict("Txt_b");
  const double h = strict("txt_h");
  const double hb = strict("txt_hb");
  const double as = strict("txt_as");
  in.hw = (h - as) - hb;
  in_range(in.hw, {"txt_h", "txt_as", "txt_hb"}, "腹板高度 hw ");
  if (in.hw < 450) {
    message("注意!!!：hw<450,本梁不需要配腰筋", "筑衡结构");
    ends_unfinished();
    return;
  }
  in.one_more_bar = control("chk_20").checked;
  in.torsion = control("Chk_200").checked;
  if (in.torsion) in.Ast = torsion_area();
  const SideBars bars = side_bars(in);
  in_range(bars.A_code, {"Txt_b", "txt_h", "txt_as", "txt_hb"}, "单侧腰筋面积 A ");
  if (bars.A_side < 0)
    stop("Txt_b", "梁宽度 b = " + zh::text(in.b) +
                      " mm 为负，单侧腰筋面积为负，无法求腰筋直径，请修改“" + label_of("Txt_b") +
                      "”。");
  const double provided = whole((bars.n * 0.785) * (bars.d * bars.d));
  in_range(provided, {"Txt_b", "txt_h", "Text1"}, "单侧实配腰筋面积 As ");
  write("Text3", shown("Text3", bars.n) + "D" + shown("Text3", bars.d));
  write("Text4", whole(bars.A_code));
  write("Text7", provided);
  write("Text8", in.hw);
  write("Text2", in.torsion ? whole(in.Ast / 6) : 0.0);
}

}  // namespace zh
