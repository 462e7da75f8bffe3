#pragma once
// GB 50010-2002《混凝土结构设计规范》: its material tables and the
// provisions the beam, wall, stair and strengthening windows follow.
// Lengths in mm, areas in mm², strengths in N/mm².

#include "core/origin.hpp"
#include "core/sheet.hpp"

namespace zh::gb50010_2002 {

inline constexpr Edition kEdition = {"GB 50010-2002", "《混凝土结构设计规范》"};

// Concrete by grade "C15" … "C50" (table 4.1.4): design compressive and
// tensile strength.
extern const GradeColumn kFc, kFt;
// Bars by grade "HPB235", "HRB335", "HRB400" (table 4.2.3-1): design
// tensile strength, which serves stirrups and hangers too.
extern const GradeColumn kFy;

// The flexural capacity of a rectangular section (7.2.1), for a window that
// solves it for the steel area of a singly reinforced section.
extern const Origin kRectangularFlexure;

}  // namespace zh::gb50010_2002
