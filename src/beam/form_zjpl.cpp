#include "beam/form_zjpl.hpp"

#include "beam/detailing.hpp"

namespace zh {

Form_zjpl::Form_zjpl() : Form(kName, "梁纵筋单排最大条数") {
  frame("Frame2", "输入条件(mm)");
  list("Combo1", "钢筋直径", "20", {"14", "16", "18", "20", "22", "25", "28", "32", "36"},
       {.domain = positive("mm")});
  text("Text2", "梁宽度", "200", {.centred = true, .domain = positive("mm")});
  text("Text5", "梁每侧保护层厚度", "25", {.centred = true, .domain = not_negative("mm")});
  frame("Frame1", "结果输出");
  button("Command1", "计算", [this] { calculate(); }, {.calculates = true});
  text("Text3", "面钢筋单排最多条数", "", {.centred = true, .result = true});
  text("Text4", "底钢筋单排最多条数", "", {.centred = true, .result = true});
}

void Form_zjpl::calculate() {
  const double d = strict("Combo1");
  const double b = strict("Text2");
  const double c = strict("Text5");
  nonzero(d, "Combo1", "钢筋直径 d ");
  if (b - 2 * c <= 0)
    stop("Text2", no_room_for_covers(b, c) + "，请加大“" + label_of("Text2") + "”或减小“" +
                      label_of("Text5") + "”。");
  const BarsPerLayer n = bars_per_layer(d, b, c);
  write("Text3", n.top);
  write("Text4", n.bottom);
}

}  // namespace zh
