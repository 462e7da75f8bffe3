#pragma once
// GB 55001-2021《工程结构通用规范》, the load code in force over GB 50009-2012:
// the combinations of actions (one basic combination, 1.3G + 1.5Q, the
// 1.35G one gone), the live loads of floors, roofs and stairs with their
// quasi-permanent coefficients, and the loads on railings. Loads in kN/m² or
// kN/m.

#include "core/origin.hpp"
#include "core/sheet.hpp"

namespace zh::gb55001_2021 {

inline constexpr Edition kEdition = {"GB 55001-2021", "《工程结构通用规范》"};

// Live loads (table 4.2.2; the roofs stand in a table of their own) and
// their quasi-permanent coefficient ψ_q, by use: "住宅", "办公楼", "食堂",
// "礼堂", "洗衣房", "商店", "看台", "健身房", "舞厅", "书库", "密集柜书库",
// "机房", "客车单向板", "客车双向板", "消防车单向板", "消防车双向板",
// "餐厅厨房", "厨房", "浴室", "走廊", "办公走廊", "疏散走廊", "多层住宅楼梯",
// "其他楼梯", "阳台", "密集阳台"; the roofs "不上人屋面", "上人屋面", "屋顶花园".
extern const GradeColumn kLiveLoad, kQuasiPermanent;

// The loads at the top of a railing (kN/m) by building: "住宅" (homes,
// dormitories, offices, hotels, hospitals, nurseries), "公共" (canteens,
// theatres, cinemas, stations, halls, exhibitions, stadiums), "中小学校":
// the horizontal one, and the vertical one taken separately from it.
extern const GradeColumn kRailingHorizontal, kRailingVertical;

// The design working life factor of a live load, γ_L.
extern const Origin kWorkingLife;

// The basic combination γ_G g + γ_Q γ_L q with γ_G = 1.3 and γ_Q = 1.5, for
// a window to record.
Q basic_combination(const Q& g, const Q& q, const Q& gamma_L);
extern const Origin kBasicCombination;
// The characteristic and the quasi-permanent combination for the
// serviceability checks: g + q and g + ψ_q q.
Q quasi_permanent_combination(const Q& g, const Q& q, const Q& psi_q);
extern const Origin kCharacteristic, kQuasiPermanentCombination;

}  // namespace zh::gb55001_2021
