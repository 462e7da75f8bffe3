/*
 * Turns layer thicknesses in mm into area loads, then sums them and combines the total with the
 * live load.
 */
#include "loads/floor.hpp"

namespace zh {

Q layer_load(const Q& t, const Q& gamma) {
  return t * gamma / 1000;
}

Q cover_load(const Q& hs, const Q& hc) {
  return hc * 5 / 1000 + hs * 20 / 1000;
}

// Keep the order of additions: a sum rounded just below a hundredth loses 0.01 in the cut.
Q total_dead_load(const FloorLoads& F) {
  return cut(((((F.slab + F.finish) + F.mortar) + F.plaster) + F.equipment) + F.cover, 2);
}

// D = 5 and Lt = 2 give (6 + 2.8) / 1.25 = 7.04.
Q design_load(const Q& D, const Q& Lt) {
  return (1.2 * D + 1.4 * Lt) / 1.25;
}

}  // namespace zh
