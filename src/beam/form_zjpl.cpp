/*
 * Builds a window that takes a bar diameter, a beam width and a side cover, and writes how many
 * bars fit in one top layer and in one bottom layer. The constructor declares the fields and
 * calculate() reads them back by the same names, so the two must stay in step. The picture's data
 * in sketch_ is filled last, after both counts are written.
 */
#include "beam/form_zjpl.hpp"

#include "beam/detailing.hpp"
#include "beam/review.hpp"

namespace zh {

Form_zjpl::Form_zjpl() : Form(kName, "梁纵筋单排最大条数", kTitle) {
  frame("Frame2", "输入条件(mm)");
  list("Combo1", "钢筋直径", "20", {"14", "16", "18", "20", "22", "25", "28", "32", "36"},
       {.domain = positive("mm").usually(usual::kBarDiameter), .symbol = "d"});
  text("Text2", "梁宽度", "200",
       {.centred = true, .domain = positive("mm").usually(usual::kSection), .symbol = "b"});
  text("Text5", "梁每侧保护层厚度", "25",
       {.centred = true, .domain = not_negative("mm").usually(usual::kCover), .symbol = "c"});
  frame("Frame1", "结果输出");
  button("Command1", "计算", on(&Form_zjpl::calculate), {.calculates = true});
  text("Text3", "面钢筋单排最多条数", "", {.unit = "根", .centred = true, .result = true});
  text("Text4", "底钢筋单排最多条数", "", {.unit = "根", .centred = true, .result = true});
  frame("Frame3", "图示", {.column = 1});
  picture("Picture1");
}

void Form_zjpl::calculate() {
  sketch_.drawn = false;
  const Q d = strict_q("Combo1");
  const Q b = strict_q("Text2");
  const Q c = strict_q("Text5");
  nonzero(d.v(), "Combo1", "钢筋直径 d");
  // The bars have b - 2c to stand in: b = 200 with c = 25 leaves 150 mm, while c = 100 leaves 0
  // and stops here.
  if (b.v() - 2 * c.v() <= 0)
    stop("Text2", no_room_for_covers(b.v(), c.v()) + "，请加大“" + label_of("Text2") + "”或减小“" +
                      label_of("Text5") + "”。");
  const BarsPerLayer n = bars_per_layer(sheet(), d, b, c);
  write("Text3", n.top);
  write("Text4", n.bottom);
  review_clear_spacing(sheet(), d, b, c, n.top, true);
  review_clear_spacing(sheet(), d, b, c, n.bottom, false);
  sketch_ = {true, d.v(), b.v(), c.v(), n.top.v(), n.bottom.v()};
}

}  // namespace zh
