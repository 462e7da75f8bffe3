#include "loads/form_lmhz.hpp"

#include <cmath>
#include <vector>

#include "codes/gb50009_2001.hpp"
#include "codes/gb50009_2012.hpp"
#include "codes/program.hpp"
#include "codes/program_editions.hpp"
#include "core/maker.hpp"
#include "core/numeric.hpp"
#include "loads/review.hpp"

namespace zh {
namespace {

// One item of a load list, and the row of the load table it reads.
struct LoadItem {
  const char* item;
  const char* row;
};

template <std::size_t N>
std::vector<std::string> items_of(const LoadItem (&list)[N]) {
  std::vector<std::string> items;
  for (const LoadItem& r : list) items.emplace_back(r.item);
  return items;
}

template <std::size_t N>
std::vector<std::string_view> rows_of(const LoadItem (&list)[N]) {
  std::vector<std::string_view> rows;
  for (const LoadItem& r : list) rows.emplace_back(r.row);
  return rows;
}

// Floor finishes, used directly as an area load; a list still showing its
// opening text counts as marble.
const LoadItem kFinish[] = {
    {"大理石", "大理石"}, {"木地板", "木地板"},
    {"耐磨砖", "耐磨砖"}, {"膨胀珍珠岩隔热砖", "膨胀珍珠岩隔热砖"},
    {"水磨石", "水磨石"}, {"屋面大介砖隔热层", "屋面大介砖隔热层"},
};

// Live loads of the load code with additions; the number closing each
// item's text is its load, but the load is taken from the table. The
// opening text counts as homes.
const LoadItem kLive[] = {
    {"住宅.宿舍.旅馆.办公楼.医院.幼儿园(2.0)", "住宅"},
    {"教室.实验室.阅览室.会议室(2.0)", "教室"},
    {"食堂.餐厅.一般档案室(2.5)", "食堂"},
    {"礼堂.剧场.影院.看台-有固定座位.公共洗衣房(3.0)", "礼堂"},
    {"礼堂.剧场.电影院.看台-无固定座位(3.5)", "看台"},
    {"商店.展览馆.车站.港口.机场大厅及其旅客等候室(3.5)", "商店"},
    {"健身房.舞台.舞厅(4.0)", "健身房"},
    {"书库[书架低于2米]档案室.储藏室(5.0)", "书库"},
    {"密集柜书库(12.0)", "密集柜书库"},
    {"通风机房.电梯机房(7.0)", "机房"},
    {"车库车道[单向板客车(<9人)](4.0)", "客车单向板"},
    {"车库车道[双向板客车(<9人)](2.5)", "客车双向板"},
    {"一般厨房(2.0)", "厨房"},
    {"餐厅厨房(4.0)", "餐厅厨房"},
    {"浴室厕所[住宅.宿舍.旅馆.办公楼.医院.幼儿园.教室.实验室.阅览室.会议室](2.0)", "浴室"},
    {"浴室厕所[其它民用建筑](2.5)", "其他浴室"},
    {"走廊门厅[住宅.宿舍.旅馆.幼儿园](2.0)", "走廊"},
    {"走廊门厅[办公楼.教室.餐厅.医院门诊部](2.5)", "办公走廊"},
    {"走廊门厅[消防疏散及其他民用建筑](3.5)", "疏散走廊"},
    {"一般阳台(2.5)", "阳台"},
    {"阳台[人群密集](3.5)", "密集阳台"},
    {"不上人屋面(0.5)", "不上人屋面"},
    {"上人屋面(2.0)", "上人屋面"},
    {"屋面花园(3.0)", "屋顶花园"},
    {"消防车(单向板)(35)", "消防车单向板"},
    {"消防车(双向板及无梁楼盖)(20)", "消防车双向板"},
    {"阶梯课室(3.0)", "阶梯课室"},
    {"微型计算机房(3)", "微型计算机房"},
    {"大中型计算机房(5.0)", "大中型计算机房"},
    {"银行金库及票据库(10.0)", "银行金库"},
    {"制冷机房(8.0)", "制冷机房"},
    {"水泵房、变配电房、发电机房(10.0)", "水泵房"},
    {"设坐厕浴缸的卫生间(4.0)", "坐厕浴缸卫生间"},
    {"有分隔的蹲厕公共卫生间（含填料、隔墙）(8)", "蹲厕公共卫生间"},
    {"通风机平台（5号机）(6)", "5号通风机平台"},
    {"通风机平台（8号机）(8)", "8号通风机平台"},
};

// The fields shown only while their check box is ticked.
const char* const kCoverFields[] = {"txt_ft", "txt_ftl"};
const char* const kSupplementFields[] = {"txt_cl", "txt_rz"};

}  // namespace

form_lmhz::form_lmhz() : Form(kName, "楼面荷载（新规范）", kTitle) {
  declare_dead_loads();
  declare_live_load();
  frame("Frame4", "图示");
  picture("Picture1");
  declare_report();
}

void form_lmhz::declare_dead_loads() {
  frame("Frame1", "恒荷载");
  list(kEditionList, "规范版本", "原规范(GB50009-2001)",
       {"原规范(GB50009-2001)", "现行规范(GB 55001-2021)"})
      .on_change = on(&form_lmhz::edition_changed);
  // A layer may be absent (0 mm); the slab must be there.
  const auto layer = [](const char* symbol, bool hidden = false) {
    return ControlOptions{.centred = true,
                          .hidden = hidden,
                          .domain = not_negative("mm").usually(usual::kSection),
                          .symbol = symbol};
  };
  text("txt_h", "楼板厚度（mm）", "100",
       {.centred = true, .domain = positive("mm").usually(usual::kSection), .symbol = "t"});
  list("cmb_mc", "面层", "大理石", items_of(kFinish));
  text("txt_mc", "水泥沙浆面层厚度(mm)", "20", layer("t_m"));
  text("txt_dc", "纸筋灰底层厚度(mm)", "20", layer("t_p"));
  check("Check3", "考虑板面覆土荷载").on_click =
      on([](form_lmhz& w) { w.show_with("Check3", kCoverFields); });
  text("txt_ft", "板面覆土厚度(mm)", "0", layer("h_s", true));
  text("txt_ftl", "板覆陶粒厚度(mm)", "0", layer("h_c", true));
  check("Check1", "考虑设备吊管荷载");
  check("Check5", "补充输入面层").on_click =
      on([](form_lmhz& w) { w.show_with("Check5", kSupplementFields); });
  text("txt_cl", "材料：", "塑料地板", {.centred = true, .hidden = true});
  // Typed as a unit weight but added to the dead load as an area load, like
  // the finishes of the list.
  text("txt_rz", "容重(kn/m3)", "0.7",
       {.centred = true,
        .hidden = true,
        .domain = not_negative("kN/m²").usually(usual::kAreaLoad),
        .symbol = "γ_补"});
}

void form_lmhz::declare_live_load() {
  frame("Frame2", "活荷载（标准值，包括荷载规范及部分补充活荷载）");
  list("cmb_hhz", "活载类型", kLive[0].item, items_of(kLive));
  list("cmb_use", "活载类型", current_uses().front(), current_uses(),
       {.hidden = true, .same_row = true, .in_place_of = "cmb_hhz"});
}

void form_lmhz::declare_report() {
  frame("Frame3", "计算书", {.column = 1});
  // Room for the report and more, so the window need not grow when the
  // check boxes show their fields.
  area("RichTextBox1", maker::welcome_banner("计算"), {.report = true, .lines = 30});
  button("Command1", "计算", on(&form_lmhz::calculate), {.calculates = true});
  button("Command4", "保存计算书", saves("RichTextBox1"), {.same_row = true});
  button("Command5", "打印计算书", prints("RichTextBox1"), {.same_row = true});
  // Fragments of the report carried from the calculation to the report;
  // nothing fills the live load note.
  const ControlOptions hidden_result = {.hidden = true, .result = true};
  text("Text4", "", "", hidden_result);
  text("Text1", "", "", hidden_result);
  text("Text3", "", "", hidden_result);
  text("Text2", "", "", hidden_result);
}

// Hiding a field keeps its text for the next time the box is ticked.
void form_lmhz::show_with(const char* box, const char* const (&fields)[2]) {
  for (const char* name : fields) control(box).checked ? show(name) : hide(name);
}

// ---- the calculation ------------------------------------------------------
// The notes are written as their values come, between the reads, so a read
// that stops leaves the notes before it written.

void form_lmhz::calculate() {
  sketch_.drawn = false;
  dead_loads();
  cover_loads();
  if (control("Check1").checked) {
    ticked("Check1");
    loads_.equipment = sheet().let(
        "g_吊", Q(program::kHangingServicesLoad),
        {.unit = "kN/m²", .note = "设备吊管附加荷载", .source = &program::kHangingServices});
    write("Text1", "设备吊管附加荷载：1kN/m2");
  } else {
    write("Text1", "");
  }
  sum_dead_loads();
  FloorLoads& F = loads_;
  const bool now = edition() == 1;
  if (control("Check3").checked)
    write("Text3", "板面覆土（其中覆土厚度" + shown("Text3", F.hs) + "mm 覆陶粒厚度" +
                       shown("Text3", F.hc) + "mm）荷载=" + shown("Text3", F.cover) + "kN/m2");
  else
    write("Text3", "");
  if (now) {
    live_load_current();
  } else {
    static const std::vector<std::string_view> live_rows = rows_of(kLive);
    F.L = table_value("L", program::floor_live_load(), "cmb_hhz", live_rows, 0, {.unit = "kN/m²"});
    F.Lt =
        sheet().let("L_t", F.L, {.unit = "kN/m²", .note = "活载总标准值", .source = &kArithmetic});
    F.P = sheet().let("P", program::tbsa_design_load(F.D, F.Lt),
                      {.unit = "kN/m²",
                       .note = "恒载与活载总设计值 1.2D + 1.4L_t 除以 1.25（适用于 TBSA）",
                       .source = &program::kTbsaDesignLoad});
    review_combination(sheet(), F.D, F.Lt);
  }
  const FloorReportTexts texts = {.finish_name = text_of("Text4"),
                                  .equipment_note = text_of("Text1"),
                                  .cover_note = text_of("Text3"),
                                  .live_use = text_of(now ? "cmb_use" : "cmb_hhz"),
                                  .live_note = text_of("Text2")};
  write("RichTextBox1", now ? floor_report_current(F, texts) : floor_report(F, texts));
  sketch_ = {true,     F.t.v(),          static_cast<float>(F.tm.v()), F.tp.v(), F.hs.v(),
             F.hc.v(), text_of("Text4"), control("Check1").checked};
}

// The total dead load, the total live load and their design value over 1.25,
// written as the report writes them; none before a press has run to its end.
std::vector<Form::ReportValue> form_lmhz::report_values() const {
  const bool done = sketch_.drawn;
  const auto of = [done](const Q& q) { return done ? zh::text(q.v()) : std::string(); };
  return {{"D", "恒载总标准值", of(loads_.D)},
          {"L", "活载总标准值", of(loads_.Lt)},
          {"P", "(恒载+活载总设计值)/1.25", of(loads_.P)}};
}

// Each layer is its thickness times its unit weight (kN/m3) over 1000.
void form_lmhz::dead_loads() {
  FloorLoads& F = loads_;
  Sheet& sh = sheet();
  F.t = strict_q("txt_h");
  F.tm = single(strict_q("txt_mc"));
  in_range(F.tm, {"txt_mc"}, "面层厚度 tm");
  F.tp = strict_q("txt_dc");
  // The self-weights of the load code the edition chosen works with.
  const bool now = edition() == 1;
  const GradeColumn& weight = now ? gb50009_2012::kUnitWeight : gb50009_2001::kUnitWeight;
  const Origin* self_weight = now ? &gb50009_2012::kSelfWeight : &gb50009_2001::kSelfWeight;
  F.slab =
      sh.let("g_板", layer_load(F.t, weight.at("钢筋混凝土")),
             {.unit = "kN/m²", .note = "楼板自重：钢筋混凝土 25 kN/m³", .source = self_weight});
  in_range(F.slab, {"txt_h"}, "楼板自重");
  // A supplementary finish replaces the list's, whatever the list shows.
  const bool supplement = control("Check5").checked;
  if (supplement) ticked("Check5");
  static const std::vector<std::string_view> finish_rows = rows_of(kFinish);
  F.finish = supplement ? sh.let("g_面", strict_q("txt_rz"),
                                 {.unit = "kN/m²",
                                  .note = "补充输入面层：输入的容重直接作为面层荷载计入",
                                  .source = &program::kTypedFinish})
                        : table_value("g_面", now ? program::now::finish() : program::kFinish,
                                      "cmb_mc", finish_rows, 0, {.unit = "kN/m²"});
  write("Text4", text_of(supplement ? "txt_cl" : "cmb_mc"));
  F.mortar = sh.let("g_浆", single(layer_load(F.tm, weight.at("水泥砂浆"))),
                    {.unit = "kN/m²", .note = "水泥砂浆面层：20 kN/m³", .source = self_weight});
  F.plaster = sh.let("g_底", layer_load(F.tp, weight.at("石灰砂浆")),
                     {.unit = "kN/m²", .note = "纸筋灰底层：17 kN/m³", .source = self_weight});
  in_range(F.plaster, {"txt_dc"}, "纸筋灰底层荷载");
  F.equipment = 0;
}

void form_lmhz::cover_loads() {
  FloorLoads& F = loads_;
  if (!control("Check3").checked) {
    F.hs = F.hc = F.cover = 0;
    return;
  }
  F.hs = strict_q("txt_ft");
  F.hc = strict_q("txt_ftl");
  ticked("Check3");
  F.cover = sheet().let("g_覆", cover_load(F.hs, F.hc),
                        {.unit = "kN/m²",
                         .note = "板面覆土：陶粒 5 kN/m³，覆土 20 kN/m³",
                         .source = edition() == 1 ? &program::now::kCover : &program::kCover});
  in_range(F.cover, {"txt_ft", "txt_ftl"}, "覆土荷载");
}

void form_lmhz::sum_dead_loads() {
  FloorLoads& F = loads_;
  F.D = sheet().let(
      "D", total_dead_load(F),
      {.unit = "kN/m²", .note = "恒载总标准值，截取到 0.01 kN/m²", .source = &kArithmetic});
  // Each load computed from a thickness stayed finite times its unit weight,
  // so it is below 2e305 and a hundred of them fit; only a typed finish load
  // can carry the sum past the range.
  in_range(F.D, {"txt_rz"}, "恒载总标准值 D");
}

}  // namespace zh
