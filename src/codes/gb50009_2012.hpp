#pragma once
// GB 50009-2012《建筑结构荷载规范》, in force under GB 55001-2021: the
// self-weights of its appendix A that the floor and stair windows take.
// Unit weights in kN/m³.

#include "core/origin.hpp"

namespace zh::gb50009_2012 {

inline constexpr Edition kEdition = {"GB 50009-2012", "《建筑结构荷载规范》"};

// Self-weight of a material (appendix A) by "钢筋混凝土" (25), "水泥砂浆"
// (20), "石灰砂浆" (17).
extern const GradeColumn kUnitWeight;
extern const Origin kSelfWeight;

}  // namespace zh::gb50009_2012
