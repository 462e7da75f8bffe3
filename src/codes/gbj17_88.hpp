#pragma once
// GBJ 17-88《钢结构设计规范》: the design strength of the steel plates the
// strengthening window bonds to a beam.

#include "core/origin.hpp"

namespace zh::gbj17_88 {

inline constexpr Edition kEdition = {"GBJ 17-88", "《钢结构设计规范》"};

// Design strength f of plates up to 16 mm thick by steel "A3号钢" (Q235),
// "16Mn钢".
extern const GradeColumn kPlateStrength;

}  // namespace zh::gbj17_88
