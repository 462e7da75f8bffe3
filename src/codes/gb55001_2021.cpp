/*
 * Provides the floor, roof and railing loads by use, and the arithmetic that combines them with
 * permanent load. The same use name picks a live load from one column and its ψ_q from another;
 * the load goes into either combination, ψ_q into the quasi-permanent one alone. Neither function
 * takes a Sheet, so recording the result and citing its Origin is left to the caller.
 */
#include "codes/gb55001_2021.hpp"

namespace zh::gb55001_2021 {
namespace {

constexpr Origin kFloorTable = by_table(kEdition, "4.2.2");
constexpr Origin kRoofTable = by_subject(kEdition, "屋面均布活荷载标准值及其准永久值系数");
constexpr Origin kRailing = by_subject(kEdition, "楼梯、看台、阳台和上人屋面等的栏杆活荷载");

// Table 4.2.2 by row, the roofs after it.
constexpr Grade kLiveRows[] = {
    {"住宅", 2.0},
    {"办公楼", 2.5},
    {"食堂", 3.0},
    {"礼堂", 3.5},
    {"洗衣房", 3.5},
    {"商店", 4.0},
    {"看台", 4.0},
    {"健身房", 4.5},
    {"舞厅", 4.5},
    {"书库", 6.0},
    {"密集柜书库", 12.0},
    {"机房", 8.0},
    {"客车单向板", 4.0},
    {"客车双向板", 2.5},
    {"消防车单向板", 35},
    {"消防车双向板", 20},
    {"餐厅厨房", 4.0},
    {"厨房", 2.0},
    {"浴室", 2.5},
    {"走廊", 2.0},
    {"办公走廊", 3.0},
    {"疏散走廊", 3.5},
    {"多层住宅楼梯", 2.0},
    {"其他楼梯", 3.5},
    {"阳台", 2.5},
    {"密集阳台", 3.5},
    {"不上人屋面", 0.5, &kRoofTable},
    {"上人屋面", 2.0, &kRoofTable},
    {"屋顶花园", 3.0, &kRoofTable},
};
// Keep the use names identical to those of kLiveRows, since one name serves both columns. A 0 is a
// real entry: that live load drops out of the quasi-permanent combination.
constexpr Grade kPsiQRows[] = {
    {"住宅", 0.4},
    {"办公楼", 0.5},
    {"食堂", 0.5},
    {"礼堂", 0.3},
    {"洗衣房", 0.5},
    {"商店", 0.5},
    {"看台", 0.3},
    {"健身房", 0.5},
    {"舞厅", 0.3},
    {"书库", 0.8},
    {"密集柜书库", 0.8},
    {"机房", 0.8},
    {"客车单向板", 0.6},
    {"客车双向板", 0.6},
    {"消防车单向板", 0},
    {"消防车双向板", 0},
    {"餐厅厨房", 0.7},
    {"厨房", 0.5},
    {"浴室", 0.5},
    {"走廊", 0.4},
    {"办公走廊", 0.5},
    {"疏散走廊", 0.3},
    {"多层住宅楼梯", 0.4},
    {"其他楼梯", 0.3},
    {"阳台", 0.5},
    {"密集阳台", 0.5},
    {"不上人屋面", 0, &kRoofTable},
    {"上人屋面", 0.4, &kRoofTable},
    {"屋顶花园", 0.5, &kRoofTable},
};
constexpr Grade kRailingHorizontalRows[] = {{"住宅", 1.0}, {"公共", 1.0}, {"中小学校", 1.5}};
// The 0 for "住宅" is an entry too: a lookup finds no vertical load rather than no row.
constexpr Grade kRailingVerticalRows[] = {{"住宅", 0}, {"公共", 1.2}, {"中小学校", 1.2}};

}  // namespace

const GradeColumn kLiveLoad = column(kLiveRows, &kFloorTable);
const GradeColumn kQuasiPermanent = column(kPsiQRows, &kFloorTable);
const GradeColumn kRailingHorizontal = column(kRailingHorizontalRows, &kRailing);
const GradeColumn kRailingVertical = column(kRailingVerticalRows, &kRailing);

const Origin kWorkingLife = by_subject(kEdition, "考虑设计工作年限的荷载调整系数 γ_L");
const Origin kBasicCombination =
    by_subject(kEdition, "作用的基本组合（永久作用 γ_G = 1.3，可变作用 γ_Q = 1.5）");
const Origin kCharacteristic = by_subject(kEdition, "作用的标准组合");
const Origin kQuasiPermanentCombination = by_subject(kEdition, "作用的准永久组合");

// With g = 4, q = 2 and γ_L = 1 this gives 5.2 + 3.0 = 8.2. γ_L scales the live load only.
Q basic_combination(const Q& g, const Q& q, const Q& gamma_L) {
  return 1.3 * g + 1.5 * gamma_L * q;
}

// With g = 4, q = 2 and ψ_q = 0.4 this gives 4.8; γ_L has no part in it.
Q quasi_permanent_combination(const Q& g, const Q& q, const Q& psi_q) {
  return g + psi_q * q;
}

}  // namespace zh::gb55001_2021
