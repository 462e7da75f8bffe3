#pragma once
// GB 50011-2001《建筑抗震设计规范》: what the seismic grade asks of the
// stirrups of frame beams and of the confined boundary elements of shear
// walls, as the beam and wall windows take it.

#include "core/origin.hpp"
#include "core/sheet.hpp"

namespace zh::gb50011_2001 {

inline constexpr Edition kEdition = {"GB 50011-2001", "《建筑抗震设计规范》"};

// The least stirrup diameter (mm) at the beam ends by seismic grade "一级" …
// "四级"; "非抗震" falls back on GB 50010-2002.
extern const GradeColumn kStirrupDiameter;
// A beam end whose tension bars pass 2 %: the least diameter grows by 2 mm.
extern const Origin kHeavyBeamEnd;

}  // namespace zh::gb50011_2001
