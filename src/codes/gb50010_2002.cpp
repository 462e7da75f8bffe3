#include "codes/gb50010_2002.hpp"

namespace zh::gb50010_2002 {
namespace {

constexpr Origin table(std::string_view number) {
  return {.kind = Origin::Kind::Code, .edition = &kEdition, .clause = number, .table = number};
}

constexpr Origin kConcreteTable = table("4.1.4");
constexpr Origin kBarTable = table("4.2.3-1");

constexpr Grade kFcRows[] = {{"C15", 7.2},  {"C20", 9.6},  {"C25", 11.9}, {"C30", 14.3},
                             {"C35", 16.7}, {"C40", 19.1}, {"C45", 21.1}, {"C50", 23.1}};
constexpr Grade kFtRows[] = {{"C15", 0.91}, {"C20", 1.1},  {"C25", 1.27}, {"C30", 1.43},
                             {"C35", 1.57}, {"C40", 1.71}, {"C45", 1.8},  {"C50", 1.89}};
constexpr Grade kFyRows[] = {{"HPB235", 210}, {"HRB335", 300}, {"HRB400", 360}};

}  // namespace

const GradeColumn kFc = column(kFcRows, &kConcreteTable);
const GradeColumn kFt = column(kFtRows, &kConcreteTable);
const GradeColumn kFy = column(kFyRows, &kBarTable);

const Origin kRectangularFlexure = {
    .kind = Origin::Kind::Code, .edition = &kEdition, .clause = "7.2.1"};

}  // namespace zh::gb50010_2002
