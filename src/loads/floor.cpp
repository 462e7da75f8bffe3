#include "loads/floor.hpp"

#include "core/numeric.hpp"

namespace zh {

double layer_load(double t, double gamma) {
  return t * gamma / 1000;
}

double cover_load(double hs, double hc) {
  return hc * 5 / 1000 + hs * 20 / 1000;
}

double total_dead_load(const FloorLoads& F) {
  return cut(((((F.slab + F.finish) + double(F.mortar)) + F.plaster) + F.equipment) + F.cover, 2);
}

double design_load(double D, double Lt) {
  return (1.2 * D + 1.4 * Lt) / 1.25;
}

}  // namespace zh
