#pragma once
// JGJ 3-2002《高层建筑混凝土结构技术规程》: the special first seismic grade
// (特一级) of tall buildings, as the beam stirrup window takes it.

#include "core/origin.hpp"

namespace zh::jgj3_2002 {

inline constexpr Edition kEdition = {"JGJ 3-2002", "《高层建筑混凝土结构技术规程》"};

// The least stirrup ratio's coefficient k of "特一级"; the other grades fall
// back on GB 50010-2002.
extern const GradeColumn kStirrupRatio;

}  // namespace zh::jgj3_2002
