/*
 * Sizes the side bars on each face of a beam from its web height and, when a box is ticked, from a
 * torsion steel area. The constructor lays out the fields and ties the button and the torsion box
 * to their handlers. A press reads the inputs, derives the web height and either ends with a
 * message that no side bars are needed or hands a SideBarInput to side_bars and writes what comes
 * back. Along the way it fills sketch_, which the picture reads through sketch().
 */
#include "beam/form_yj.hpp"

#include <cmath>
#include <string>

#include "beam/detailing.hpp"
#include "beam/review.hpp"
#include "codes/gb50010_2002.hpp"
#include "codes/program.hpp"
#include "core/maker.hpp"
#include "core/numeric.hpp"

namespace zh {

Form_yj::Form_yj() : Form(kName, "新规范腰筋计算2.2", kTitle) {
  frame("heading_frame", "", {.boxed = false});
  label("heading", "梁腰筋计算", {.centred = true, .bold = true});
  label("heading_code", "根据GB50011-2001编制", {.centred = true});

  frame("Frame2", "输入条件(mm)");
  text("Txt_b", "梁宽度", "200",
       {.domain = positive("mm").usually(usual::kSection), .symbol = "b"});
  text("txt_h", "梁高度", "600",
       {.domain = positive("mm").usually(usual::kSection), .symbol = "h"});
  text("txt_as", "梁保护层厚度（as）", "35",
       {.domain = not_negative("mm").usually(usual::kCover), .symbol = "a_s"});
  text("txt_hb", "板厚度", "100",
       {.domain = not_negative("mm").usually(usual::kSection), .symbol = "h_f"});
  // The click only changes what is visible; calculate reads the tick again for itself.
  check("Chk_200", "输入实际计算抗扭纵筋面积(cm2)").on_click = on(&Form_yj::torsion_shown);
  text("Text1", "", "10",
       {.called = "输入实际计算抗扭纵筋面积",
        .hidden = true,
        .same_row = true,
        .domain = not_negative("cm²").usually(usual::kSteelArea),
        .symbol = "A_t"});
  check("chk_20", "是否严格按规范执行腰筋间距不大于200(或人为加大腰筋条数)");

  frame("Frame1", "结果输出");
  button("Command1", "计算", on(&Form_yj::calculate), {.calculates = true});
  const ControlOptions result = {.centred = true, .result = true};
  const ControlOptions area = {.unit = "mm2", .centred = true, .result = true};
  text("Text3", "梁单侧腰筋", "", result);
  text("Text7", "梁单侧实配腰筋面积", "", area);
  text("Text4", "规范要求单侧面积", "", area);
  text("Text8", "梁hw", "", {.unit = "mm", .centred = true, .result = true});
  // Starts hidden like Text1, and torsion_shown switches the two together.
  text("Text2", "纵筋增加面积", "", {.centred = true, .hidden = true, .result = true});
  frame("Frame3", "图示", {.column = 1});
  picture("Picture1");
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
Q Form_yj::torsion_area() {
  // The field is in cm², so its opening 10 becomes 1000 mm².
  const Q Ast =
      sheet().let("A_stl", strict_q("Text1") * 100,
                  {.unit = "mm²", .note = "抗扭纵筋面积换算为 mm²", .source = &kArithmetic});
  in_range(Ast, {"Text1"}, "抗扭纵筋面积 Ast");
  return Ast;
}

void Form_yj::calculate() {
  // Cleared before the first read, so a press that stops midway leaves no half-updated section
  // marked as drawn.
  sketch_.drawn = false;
  Sheet& sh = sheet();
  SideBarInput in;
  in.b = strict_q("Txt_b");
  const Q h = strict_q("txt_h");
  const Q hb = strict_q("txt_hb");
  const Q as = strict_q("txt_as");
  // A cover as deep as the beam leaves no effective depth: no beam at all,
  // not one that needs no side bars.
  if (h <= as)
    stop(blamed({"txt_as", "txt_h"}).front().name,
         "梁保护层厚度 as = " + zh::text(as.v()) + " mm 不小于梁高度 h = " + zh::text(h.v()) +
             " mm，有效高度不为正，请减小“" + label_of("txt_as") + "”或加大“" + label_of("txt_h") +
             "”。");
  // The opening values give 600 - 35 - 100 = 465 mm; a 120 mm slab would give 445 and end in the
  // message below. A slab thicker than the effective depth makes this negative, as the guard above
  // covers only h and as.
  in.hw = sh.let("h_w", (h - as) - hb,
                 {.unit = "mm", .note = "腹板高度：有效高度减板厚", .source = &kArithmetic});
  in_range(in.hw, {"txt_h", "txt_as", "txt_hb"}, "腹板高度 hw");
  const bool needed = gb50010_2002::side_bars_needed(sh, in.hw);
  // Stored before the branch, because both endings draw the section.
  sketch_.b = in.b.v();
  sketch_.h = h.v();
  sketch_.as = as.v();
  sketch_.hf = hb.v();
  sketch_.hw = in.hw.v();
  sketch_.needed = needed;
  if (!needed) {
    message("注意!!!：hw<450,本梁不需要配腰筋", maker::kTitle);
    ends_unfinished();
    // The plain section is still drawn. n, d, bars and As may hold an earlier press's values here,
    // so needed has to be looked at before them.
    sketch_.drawn = true;
    return;
  }
  in.one_more_bar = control("chk_20").checked;
  in.torsion = control("Chk_200").checked;
  // While the box is unticked the hidden text is not read, so whatever it holds has no effect.
  if (in.torsion) in.Ast = torsion_area();
  const SideBars bars = side_bars(sh, in);
  in_range(bars.A_code, {"Txt_b", "txt_h", "txt_as", "txt_hb"}, "单侧腰筋面积 A");
  if (bars.A_side < 0)
    stop("Txt_b", "梁宽度 b = " + zh::text(in.b.v()) +
                      " mm 为负，单侧腰筋面积为负，无法求腰筋直径，请修改“" + label_of("Txt_b") +
                      "”。");
  const Q provided =
      sh.let("A_s,腰", bars_area(bars.n, bars.d),
             {.unit = "mm²", .note = "单侧实配腰筋面积，截取到整数", .source = &kArithmetic});
  in_range(provided, {"Txt_b", "txt_h", "Text1"}, "单侧实配腰筋面积 As");
  review_side_bar_spacing(sh, in.hw, bars.n);
  sketch_.n = bars.n.v();
  sketch_.d = bars.d.v();
  // Built once for both the picture and the result field, so the two agree.
  sketch_.bars = shown("Text3", bars.n) + "D" + shown("Text3", bars.d);
  write("Text3", sketch_.bars);
  write("Text4", whole(bars.A_code));
  write("Text7", provided);
  sketch_.As = provided.v();
  write("Text8", in.hw);
  // An area of 1000 mm² adds 166 here. Without torsion a zero replaces the increment of an earlier
  // press, which would otherwise reappear when the box is ticked.
  if (in.torsion)
    write("Text2", sh.let("ΔA_s", whole(in.Ast / 6),
                          {.unit = "mm²",
                           .note = "纵筋增加面积：抗扭纵筋的六分之一，截取到整数",
                           .source = &program::kTorsionShare}));
  else
    write("Text2", 0.0);
  sketch_.drawn = true;
}

}  // namespace zh
