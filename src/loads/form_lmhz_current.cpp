// The floor loads under the codes in force: the live loads of GB 55001-2021
// with their ψ_q, the one basic combination 1.3D + 1.5L (the 1.35D one is
// gone), and the self-weights of GB 50009-2012.
#include <utility>

#include "codes/gb55001_2021.hpp"
#include "codes/program_editions.hpp"
#include "loads/form_lmhz.hpp"

namespace zh {
namespace {

// The uses of the current live load table, as the window lists them (the
// number closing each item is its load, taken from the table), the row each
// reads, and the item of the older list that names the same use.
struct CurrentUse {
  const char* item;
  const char* row;
  const char* older;  // the item of cmb_hhz, or nullptr
};

const CurrentUse kUses[] = {
    {"住宅.宿舍.旅馆.医院病房.托儿所.幼儿园(2.0)", "住宅",
     "住宅.宿舍.旅馆.办公楼.医院.幼儿园(2.0)"},
    {"办公楼.教室.医院门诊室(2.5)", "办公楼", "教室.实验室.阅览室.会议室(2.0)"},
    {"食堂.餐厅.试验室.阅览室.会议室.一般资料档案室(3.0)", "食堂", "食堂.餐厅.一般档案室(2.5)"},
    {"礼堂.剧场.影院.有固定座位的看台(3.5)", "礼堂",
     "礼堂.剧场.影院.看台-有固定座位.公共洗衣房(3.0)"},
    {"公共洗衣房(3.5)", "洗衣房", nullptr},
    {"商店.展览厅.车站.港口.机场大厅及其旅客等候室(4.0)", "商店",
     "商店.展览馆.车站.港口.机场大厅及其旅客等候室(3.5)"},
    {"无固定座位的看台(4.0)", "看台", "礼堂.剧场.电影院.看台-无固定座位(3.5)"},
    {"健身房.演出舞台(4.5)", "健身房", "健身房.舞台.舞厅(4.0)"},
    {"运动场.舞厅(4.5)", "舞厅", nullptr},
    {"书库.档案库.储藏室[书架高度不超过2.5m](6.0)", "书库", "书库[书架低于2米]档案室.储藏室(5.0)"},
    {"密集柜书库[书架高度不超过2.5m](12.0)", "密集柜书库", "密集柜书库(12.0)"},
    {"通风机房.电梯机房(8.0)", "机房", "通风机房.电梯机房(7.0)"},
    {"汽车通道及客车停车库[单向板楼盖](4.0)", "客车单向板", "车库车道[单向板客车(<9人)](4.0)"},
    {"汽车通道及客车停车库[双向板楼盖(6m×6m)及无梁楼盖](2.5)", "客车双向板",
     "车库车道[双向板客车(<9人)](2.5)"},
    {"消防车[单向板楼盖](35)", "消防车单向板", "消防车(单向板)(35)"},
    {"消防车[双向板楼盖(6m×6m)及无梁楼盖](20)", "消防车双向板", "消防车(双向板及无梁楼盖)(20)"},
    {"厨房[餐厅](4.0)", "餐厅厨房", "餐厅厨房(4.0)"},
    {"厨房[其他](2.0)", "厨房", "一般厨房(2.0)"},
    {"浴室.卫生间.盥洗室(2.5)", "浴室",
     "浴室厕所[住宅.宿舍.旅馆.办公楼.医院.幼儿园.教室.实验室.阅览室.会议室](2.0)"},
    {"走廊.门厅[宿舍.旅馆.医院病房.托儿所.幼儿园.住宅](2.0)", "走廊",
     "走廊门厅[住宅.宿舍.旅馆.幼儿园](2.0)"},
    {"走廊.门厅[办公楼.餐厅.医院门诊部](3.0)", "办公走廊",
     "走廊门厅[办公楼.教室.餐厅.医院门诊部](2.5)"},
    {"走廊.门厅[教学楼及其他可能出现人员密集的情况](3.5)", "疏散走廊",
     "走廊门厅[消防疏散及其他民用建筑](3.5)"},
    {"阳台[其他](2.5)", "阳台", "一般阳台(2.5)"},
    {"阳台[可能出现人员密集的情况](3.5)", "密集阳台", "阳台[人群密集](3.5)"},
    {"不上人屋面(0.5)", "不上人屋面", "不上人屋面(0.5)"},
    {"上人屋面(2.0)", "上人屋面", "上人屋面(2.0)"},
    {"屋顶花园(3.0)", "屋顶花园", "屋面花园(3.0)"},
    // The uses the table does not list keep the program's loads.
    {"阶梯课室(3.0)", "阶梯课室", "阶梯课室(3.0)"},
    {"微型计算机房(3)", "微型计算机房", "微型计算机房(3)"},
    {"大中型计算机房(5.0)", "大中型计算机房", "大中型计算机房(5.0)"},
    {"银行金库及票据库(10.0)", "银行金库", "银行金库及票据库(10.0)"},
    {"制冷机房(8.0)", "制冷机房", "制冷机房(8.0)"},
    {"水泵房、变配电房、发电机房(10.0)", "水泵房", "水泵房、变配电房、发电机房(10.0)"},
    {"设坐厕浴缸的卫生间(4.0)", "坐厕浴缸卫生间", "设坐厕浴缸的卫生间(4.0)"},
    {"有分隔的蹲厕公共卫生间（含填料、隔墙）(8)", "蹲厕公共卫生间",
     "有分隔的蹲厕公共卫生间（含填料、隔墙）(8)"},
    {"通风机平台（5号机）(6)", "5号通风机平台", "通风机平台（5号机）(6)"},
    {"通风机平台（8号机）(8)", "8号通风机平台", "通风机平台（8号机）(8)"},
};

// The uses of both lists that name the same use, for the use to carry over
// when the edition changes; the older list's bathrooms of other buildings
// are the current table's bathrooms too, but the current ones go back to the
// first of them.
const std::vector<SameGrade>& same_uses() {
  static const std::vector<SameGrade> same = [] {
    std::vector<SameGrade> v;
    for (const CurrentUse& u : kUses)
      if (u.older) v.emplace_back(u.older, u.item);
    v.emplace_back("浴室厕所[其它民用建筑](2.5)", "浴室.卫生间.盥洗室(2.5)");
    return v;
  }();
  return same;
}

std::vector<std::string_view> rows() {
  std::vector<std::string_view> v;
  for (const CurrentUse& u : kUses) v.emplace_back(u.row);
  return v;
}

}  // namespace

const std::vector<std::string>& form_lmhz::current_uses() {
  static const std::vector<std::string> items = [] {
    std::vector<std::string> v;
    for (const CurrentUse& u : kUses) v.emplace_back(u.item);
    return v;
  }();
  return items;
}

void form_lmhz::edition_changed() {
  show_edition({"cmb_hhz"}, {"cmb_use"});
  carry_grade("cmb_hhz", "cmb_use", same_uses());
}

void form_lmhz::live_load_current() {
  FloorLoads& F = loads_;
  Sheet& sh = sheet();
  static const std::vector<std::string_view> live_rows = rows();
  const std::string_view row = grade_of("cmb_use", live_rows, 0);
  F.L =
      table_value("L", program::now::floor_live_load(), "cmb_use", live_rows, 0, {.unit = "kN/m²"});
  // ψ_q of the uses the table lists; the program's own uses have none.
  F.psi_q.reset();
  if (gb55001_2021::kQuasiPermanent.find(row))
    F.psi_q = sh.given("ψ_q", gb55001_2021::kQuasiPermanent, row,
                       {.note = "活荷载准永久值系数", .source = nullptr});
  F.Lt = sh.let("L_t", F.L, {.unit = "kN/m²", .note = "活载总标准值", .source = &kArithmetic});
  const Q gamma_L = sh.given("γ_L", program::now::kGammaL,
                             {.note = "设计工作年限 50 年", .source = &program::now::kWorkingLife});
  F.Pd = sh.let("P_d", gb55001_2021::basic_combination(F.D, F.Lt, gamma_L),
                {.unit = "kN/m²",
                 .note = "恒载与活载总设计值：基本组合 1.3D + 1.5γ_L L_t",
                 .source = &gb55001_2021::kBasicCombination});
  if (F.psi_q)
    F.Pq = sh.let("P_q", gb55001_2021::quasi_permanent_combination(F.D, F.Lt, *F.psi_q),
                  {.unit = "kN/m²",
                   .note = "恒载与活载准永久值：准永久组合 D + ψ_q L_t",
                   .source = &gb55001_2021::kQuasiPermanentCombination});
  F.P = sh.let("P", F.Pd / 1.25,
               {.unit = "kN/m²",
                .note = "恒载与活载总设计值除以 1.25（适用于 TBSA）",
                .source = &program::now::kTbsaDesignLoad});
}

}  // namespace zh
