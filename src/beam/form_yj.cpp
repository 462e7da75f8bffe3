#include "beam/form_yj.hpp"

#include <cmath>
#include <string>

#include "beam/detailing.hpp"
#include "core/maker.hpp"
#include "core/numeric.hpp"

namespace zh {

Form_yj::Form_yj() : Form(kName, "新规范腰筋计算2.2") {
  frame("heading_frame", "", {.boxed = false});
  label("heading", "梁腰筋计算", {.centred = true, .bold = true});
  label("heading_code", "根据GB50011-2001编制", {.centred = true});

  frame("Frame2", "输入条件(mm)");
  text("Txt_b", "梁宽度", "200", {.domain = positive("mm")});
  text("txt_h", "梁高度", "600", {.domain = positive("mm")});
  text("txt_as", "梁保护层厚度（as）", "35", {.domain = not_negative("mm")});
  text("txt_hb", "板厚度", "100", {.domain = not_negative("mm")});
  check("Chk_200", "输入实际计算抗扭纵筋面积(cm2)").on_click = [this] { torsion_shown(); };
  text("Text1", "", "10",
       {.called = "输入实际计算抗扭纵筋面积",
        .hidden = true,
        .same_row = true,
        .domain = not_negative("cm²")});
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

// Ast in mm2. Its field stands beside the check box whose caption names it.
double Form_yj::torsion_area() const {
  const double Ast = strict("Text1") * 100;
  in_range(Ast, {"Text1"}, "抗扭纵筋面积 Ast ");
  return Ast;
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
    message("注意!!!：hw<450,本梁不需要配腰筋", maker::kTitle);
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
  const double provided = bars_area(bars.n, bars.d);
  in_range(provided, {"Txt_b", "txt_h", "Text1"}, "单侧实配腰筋面积 As ");
  write("Text3", shown("Text3", bars.n) + "D" + shown("Text3", bars.d));
  write("Text4", whole(bars.A_code));
  write("Text7", provided);
  write("Text8", in.hw);
  write("Text2", in.torsion ? whole(in.Ast / 6) : 0.0);
}

}  // namespace zh
