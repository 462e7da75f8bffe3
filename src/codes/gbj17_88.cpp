/*
 * Holds the plate strengths of two steels as a lookup column that carries its source.
 */
#include "codes/gbj17_88.hpp"

namespace zh::gbj17_88 {
namespace {

constexpr Origin kStrengthTable = by_subject(kEdition, "钢材的强度设计值（厚度不大于 16 mm）");
constexpr Grade kPlateRows[] = {{"A3号钢", 215}, {"16Mn钢", 315}};

}  // namespace

const GradeColumn kPlateStrength = column(kPlateRows, &kStrengthTable);

}  // namespace zh::gbj17_88
