/*
 * Holds live loads, quasi-permanent coefficients and unit weights as tables looked up by Chinese
 * names, and the two basic load combinations. The keys are part of the interface, so renaming a
 * row affects the callers that use it. The combinations return plain expressions, and choosing the
 * larger is left to the caller.
 */
#include "codes/gb50009_2001.hpp"

namespace zh::gb50009_2001 {
namespace {

constexpr Origin kFloorTable = by_table(kEdition, "4.1.1");
constexpr Origin kRoofTable = by_table(kEdition, "4.3.1");

// Table 4.1.1 by row, and the roofs of table 4.3.1.
constexpr Grade kLiveRows[] = {
    {"住宅", 2.0},
    {"教室", 2.0},
    {"食堂", 2.5},
    {"礼堂", 3.0},
    {"洗衣房", 3.0},
    {"商店", 3.5},
    {"看台", 3.5},
    {"健身房", 4.0},
    {"书库", 5.0},
    {"密集柜书库", 12.0},
    {"机房", 7.0},
    {"客车单向板", 4.0},
    {"客车双向板", 2.5},
    {"消防车单向板", 35},
    {"消防车双向板", 20},
    {"厨房", 2.0},
    {"餐厅厨房", 4.0},
    {"浴室", 2.0},
    {"其他浴室", 2.5},
    {"走廊", 2.0},
    {"办公走廊", 2.5},
    {"疏散走廊", 3.5},
    {"阳台", 2.5},
    {"密集阳台", 3.5},
    {"住宅楼梯", 2.0},
    {"办公楼梯", 2.5},
    {"疏散楼梯", 3.5},
    {"不上人屋面", 0.5, &kRoofTable},
    {"上人屋面", 2.0, &kRoofTable},
    {"屋顶花园", 3.0, &kRoofTable},
};
// Only the three stairs have a coefficient here, though kLiveRows lists many more uses.
constexpr Grade kPsiQRows[] = {{"住宅楼梯", 0.4}, {"办公楼梯", 0.5}, {"疏散楼梯", 0.3}};

}  // namespace

const Origin kSelfWeight = by_subject(kEdition, "常用材料和构件的自重（附录 A）");

const GradeColumn kLiveLoad = column(kLiveRows, &kFloorTable);
const GradeColumn kQuasiPermanent = column(kPsiQRows, &kFloorTable);

const Origin kVariableGoverned = by_equation(kEdition, "3.2.3", "3.2.3-1");
const Origin kPermanentGoverned = by_equation(kEdition, "3.2.3", "3.2.3-2");
const Origin kGoverning = by_clause(kEdition, "3.2.3");
const Origin kCharacteristic = by_subject(kEdition, "荷载效应的标准组合");
const Origin kQuasiPermanentCombination = by_subject(kEdition, "荷载效应的准永久组合");

Q variable_governed(const Q& g, const Q& q) {
  return 1.2 * g + 1.4 * q;
}

// This overtakes variable_governed() as the dead load grows: for q = 2, g = 5 gives 8.71 against
// 8.8, and g = 6 gives 10.06 against 10.
Q permanent_governed(const Q& g, const Q& q) {
  // Writing 0.98 instead would change the last digits of the results.
  const double c = 1.4 * 0.7;  // formed in double: 0.9799999999999999
  return 1.35 * g + c * q;
}

namespace {

constexpr Grade kUnitWeightRows[] = {{"钢筋混凝土", 25}, {"水泥砂浆", 20}, {"石灰砂浆", 17}};

}  // namespace

const GradeColumn kUnitWeight = column(kUnitWeightRows, &kSelfWeight);

}  // namespace zh::gb50009_2001
