/*
 * Turns layer thicknesses in mm into area loads and sums them.
 */
#include "loads/floor.hpp"

#include "codes/program.hpp"

namespace zh {

Q layer_load(const Q& t, const Q& gamma) {
  return t * gamma / 1000;
}

Q cover_load(const Q& hs, const Q& hc) {
  const GradeColumn& weight = program::kCoverWeight;
  return hc * weight.at("陶粒") / 1000 + hs * weight.at("覆土") / 1000;
}

// Only the finished sum is cut, so layer fractions below 0.01 still count.
Q total_dead_load(const FloorLoads& F) {
  return cut(((((F.slab + F.finish) + F.mortar) + F.plaster) + F.equipment) + F.cover, 2);
}

}  // namespace zh
