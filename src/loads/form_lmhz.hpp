#pragma once
// Floor loads of a cast-in-place slab in kN/m2: the dead load of the slab, its
// mortar topping, plaster ceiling, floor finish, optional cover soil and an
// optional allowance for hanging services; the live load of the room's use;
// and the design value of both over 1.25 for the TBSA analysis program. The
// results stand in the window's calculation report.

#include "core/form.hpp"
#include "loads/floor.hpp"

namespace zh {

class form_lmhz : public Form {
 public:
  static constexpr const char* kName = "form_lmhz";
  form_lmhz();

 private:
  void declare_dead_loads();
  void declare_live_load();
  void declare_report();
  void show_with(const char* box, const char* const (&fields)[2]);

  void calculate();  // Command1
  void dead_loads();
  void cover_loads();
  void sum_dead_loads();

  FloorLoads loads_;
};

}  // namespace zh
