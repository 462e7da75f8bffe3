#include "codes/gb50011_2001.hpp"

#include <iterator>

#include "codes/gb50010_2002.hpp"

namespace zh::gb50011_2001 {
namespace {

constexpr Origin subject(std::string_view what) {
  return {.kind = Origin::Kind::Code, .edition = &kEdition, .subject = what};
}

constexpr Origin kStirrupDiameterOrigin = subject("梁端箍筋加密区的箍筋最小直径");
constexpr Grade kStirrupDiameterRows[] = {{"一级", 10}, {"二级", 8}, {"三级", 8}, {"四级", 6}};

}  // namespace

const GradeColumn kStirrupDiameter = {kStirrupDiameterRows, std::size(kStirrupDiameterRows),
                                      &kStirrupDiameterOrigin, &gb50010_2002::kStirrupDiameter};
const Origin kHeavyBeamEnd = subject("梁端纵向受拉钢筋配筋率大于 2% 时，箍筋最小直径增大 2 mm");

}  // namespace zh::gb50011_2001
