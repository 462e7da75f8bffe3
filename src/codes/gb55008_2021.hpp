#pragma once
// GB 55008-2021《混凝土结构通用规范》, over GB/T 50010-2010: the mandatory
// rules the windows of the current edition meet, the least concrete grade
// of a reinforced-concrete member among them.

#include "core/origin.hpp"
#include "core/sheet.hpp"

namespace zh::gb55008_2021 {

inline constexpr Edition kEdition = {"GB 55008-2021", "《混凝土结构通用规范》"};

// The concrete grade "C20" … checked against the least for a
// reinforced-concrete member, C25 (a design working life of 50 years):
// the verdict.
bool check_least_grade(Sheet& s, std::string_view grade);
// Whether a reinforced-concrete member may be of that grade.
bool admits(std::string_view grade);

}  // namespace zh::gb55008_2021
