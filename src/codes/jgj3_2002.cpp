/*
 * Adds one grade of its own, 0.33 for 特一级, and links by address to the GB 50010-2002 column, where
 * other grades are found.
 */
#include "codes/jgj3_2002.hpp"

#include <iterator>

#include "codes/gb50010_2002.hpp"

namespace zh::jgj3_2002 {
namespace {

constexpr Origin kSpecialGrade =
    by_subject(kEdition, "特一级框架梁箍筋最小面积配筋率（一级的 1.1 倍）");
constexpr Grade kStirrupRatioRows[] = {{"特一级", 0.33}};

}  // namespace

const GradeColumn kStirrupRatio = {kStirrupRatioRows, std::size(kStirrupRatioRows), &kSpecialGrade,
                                   &gb50010_2002::kStirrupRatio};

}  // namespace zh::jgj3_2002
