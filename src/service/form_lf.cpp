#include "service/form_lf.hpp"

#include <iterator>

#include "core/maker.hpp"
#include "core/numeric.hpp"

namespace zh {
namespace {

struct MemberType {
  double alpha_cr;  // member type coefficient of the crack width
  bool computed;    // only flexural members are
};

// 轴心受拉, 偏心受拉, 受弯构件, 偏心受压; the default row is 受弯构件.
constexpr MemberType kMemberType[] = {{2.7, false}, {2.4, false}, {2.1, true}, {2.1, false}};
constexpr std::size_t kFlexural = 2;

// Distance from the tension face to the bars' centroid for bars of diameter d
// in one row, or in two rows 40 mm apart (45 + d). The 25 is fixed: the cover
// field enters only the term 2.7 c.
float bar_centroid(int arrangement, float d) {
  if (arrangement == 1) return single(25 + (2 * double(d) + 40) / 2);
  return single(25 + double(d) / 2);
}

std::string welcome_banner() {
  return std::string("欢迎使用筑衡裂缝软件！\r\n") +
         "填好输入条件后按“计算”，这里列出各类构件裂缝宽度的允许值，\r\n" +
         "可与“计算裂缝宽度”对照。\r\n" + "网址：" + maker::kWebAddress;
}

}  // namespace

Form_lf::Form_lf() : ServiceForm(kName, "构件裂缝计算") {
  declare_inputs();
  declare_results();
}

void Form_lf::declare_inputs() {
  // Span, axial force and compression bars take no part in the crack width:
  // they stand disabled, with their labels, for good.
  const ControlOptions unused = {.centred = true, .disabled = true};
  list("cmb_gj", "构件受力类型：", "受弯构件", {"轴心受拉", "偏心受拉", "受弯构件", "偏心受压"});
  list("Cmb_Hnt", "砼强度：", "C20", {"C10", "C15", "C20", "C25", "C30", "C35", "C40"});
  list("cmb_bhc", "砼保护层厚度", "25", {"25"}, field(not_negative("mm"), true));
  web_row("截面参数：", "200", "500");
  tension_flange_row("工形截面参数:");
  label("heading_bars", "选用钢筋：");
  bars_row(Bars::Tension, "25", "3");
  list("cmb_gjpl", "钢筋排列", "单排", {"单排", "双排"});
  bars_row(Bars::Compression, "20", "0", true);
  text("txt_l", "计算跨度：", "3600", unused);
  label("heading_forces", "内力输入：");
  text("txt_ms", "荷载短期效应组合弯矩值(kN.m)", "150", field(any_number("kN·m")));
  text("txt_ns", "荷载短期效应组合轴力值", "150", unused);
}

void Form_lf::declare_results() {
  frame("Frame2", "输出结果");
  button("Command1", "计算", [this] { calculate(); }, {.calculates = true});
  text("Text1", "计算裂缝宽度(mm)", "", {.centred = true, .same_row = true, .result = true});
  frame("Frame3", " 计算书 ", {.column = 1});
  area("txt_jss", welcome_banner(), {.lines = 14, .chars = 16});
}

void Form_lf::calculate() {
  const double n = lenient("txt_nl");
  const float d = single(lenient("txt_dl"));
  const double b = lenient("txt_b"), bf = lenient("txt_bfl");
  const double h = lenient("txt_h"), hf = lenient("txt_hfl");
  const double c = lenient("cmb_bhc");
  const double Ms = lenient("txt_ms") * 1000000;
  in_range(Ms, {"txt_ms"}, "短期弯矩 Ms ");
  const double As = 0.785 * n * (double(d) * double(d));
  in_range(As, {"txt_nl", "txt_dl"}, "受拉钢筋面积 As ");

  const MemberType& type = row(kMemberType, index("cmb_gj"), kFlexural);
  if (!type.computed) {
    // The press ends here; the window and the program stay open and the
    // result and the note stay as they were.
    message("“" + text_of("cmb_gj") + "”的裂缝计算本程序暂未提供，目前只计算受弯构件。",
            "筑衡裂缝软件");
    ends_unfinished();
    return;
  }
  const double ftk = row(kFtk, index("Cmb_Hnt"), kDefaultConcrete);
  const TensionSteel& steel = row(kTensionSteel, index("cmb_sl"), kDefaultSteel);
  const float a = bar_centroid(index("cmb_gjpl"), d);

  depth_left(h, double(a), "受拉钢筋合力点到受拉边的距离");
  const double h0 = h - double(a);
  const CrackedSection s = cracked_section(
      {.b = b, .h = h, .bf = bf, .hf = hf, .h0 = h0, .As = As, .Ms = Ms, .ftk = ftk}, "txt_ms");
  const double w = type.alpha_cr * s.psi * (s.sigma_s / steel.Es) *
                   (2.7 * c + 0.1 * double(d) / s.rho_te) * steel.nu;
  in_range(w, {"txt_ms", "cmb_bhc", "txt_dl", "txt_b", "txt_h", "txt_bfl", "txt_hfl"},
           "裂缝宽度 w ");
  write("Text1", whole(1000 * w) / 1000);
  write("txt_jss", permissible_widths());
}

std::string Form_lf::permissible_widths() {
  const char* const lines[] = {
      "",
      "         裂缝宽度允许值",
      "",
      "允许值[W]=0.2mm:",
      "    1.露天或室内高湿度环境的构件",
      "    2.室内正常环境的屋架.托架和重级工作制的吊车梁",
      "",
      "允许值[W]=0.3mm:",
      "    室内正常环境的一般构件.屋面梁.托梁.中级工作制的吊车梁",
      "",
      "允许值[W]=0.4mm:",
      "    年平均相对湿度小于60%的地区，且可变荷载标准值与恒载标准值之比大于0.5的受弯构件",
  };
  std::string note = lines[0];
  for (std::size_t i = 1; i < std::size(lines); ++i) note += std::string("\r\n") + lines[i];
  return note;
}

}  // namespace zh
