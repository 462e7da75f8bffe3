/*
 * Holds the unit weights of three materials in kN/m³, looked up by Chinese name, with their
 * source.
 */
#include "codes/gb50009_2012.hpp"

namespace zh::gb50009_2012 {
namespace {

constexpr Grade kUnitWeightRows[] = {{"钢筋混凝土", 25}, {"水泥砂浆", 20}, {"石灰砂浆", 17}};

}  // namespace

const Origin kSelfWeight = by_subject(kEdition, "常用材料和构件的自重（附录 A）");
const GradeColumn kUnitWeight = column(kUnitWeightRows, &kSelfWeight);

}  // namespace zh::gb50009_2012
