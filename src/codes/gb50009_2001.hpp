#pragma once
// GB 50009-2001《建筑结构荷载规范》: the self-weights, the live loads of
// floors and stairs and the load combinations the stair and floor load
// windows take. Loads in kN/m² or kN/m.

#include "core/origin.hpp"
#include "core/sheet.hpp"

namespace zh::gb50009_2001 {

inline constexpr Edition kEdition = {"GB 50009-2001", "《建筑结构荷载规范》"};

// Self-weight of a material (appendix A), kN/m³, by "钢筋混凝土" (25),
// "水泥砂浆" (20), "石灰砂浆" (17).
extern const GradeColumn kUnitWeight;
extern const Origin kSelfWeight;

// Live loads of floors and stairs (table 4.1.1) and of roofs (table 4.3.1),
// and the quasi-permanent coefficient ψ_q, by use: the floor uses "住宅",
// "教室", "食堂", "礼堂", "洗衣房", "商店", "看台", "健身房", "书库",
// "密集柜书库", "机房", "客车单向板", "客车双向板", "消防车单向板",
// "消防车双向板", "厨房", "餐厅厨房", "浴室", "其他浴室", "走廊",
// "办公走廊", "疏散走廊", "阳台", "密集阳台"; the roofs "不上人屋面",
// "上人屋面", "屋顶花园"; the stairs "住宅楼梯", "办公楼梯", "疏散楼梯".
extern const GradeColumn kLiveLoad, kQuasiPermanent;

// The basic combination (3.2.3), as an expression of the dead load g and
// the live load q for a window to record: governed by the variable load,
// 1.2g + 1.4q (3.2.3-1), or by the permanent load, 1.35g + 1.4·0.7q
// (3.2.3-2, with 1.4 × 0.7 formed as it is: 0.98 less a hair); the
// design value is the larger (3.2.3).
Q variable_governed(const Q& g, const Q& q);
Q permanent_governed(const Q& g, const Q& q);
extern const Origin kVariableGoverned, kPermanentGoverned, kGoverning;

// The characteristic and the quasi-permanent combination for the
// serviceability checks: g + q and g + ψ_q q.
extern const Origin kCharacteristic, kQuasiPermanentCombination;

}  // namespace zh::gb50009_2001
