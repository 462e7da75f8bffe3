#pragma once
// Floor loads of a cast-in-place slab in kN/m2: the dead load of the slab, its
// mortar topping, plaster ceiling, floor finish, optional cover soil and an
// optional allowance for hanging services; the live load of the room's use;
// and the design value of both over 1.25 for the TBSA analysis program. The
// results stand in the window's calculation report.

#include <string>

#include "core/form.hpp"
#include "loads/floor.hpp"

namespace zh {

class form_lmhz : public Form {
 public:
  static constexpr const char* kName = "form_lmhz";
  form_lmhz();

  // What the picture draws: the floor's layers of the last press that ran to
  // its end, in mm as the press read them; a layer of 0 mm is not there.
  struct Sketch {
    bool drawn = false;      // false before a press, and after one that stopped
    double t = 0;            // slab
    float tm = 0;            // mortar topping, as the press holds it
    double tp = 0;           // plaster ceiling
    double hs = 0, hc = 0;   // cover soil and ceramsite: 0 unless the cover is ticked
    std::string finish;      // the finish as the report names it; it has no thickness
    bool equipment = false;  // hanging services allowed for
  };
  const Sketch& sketch() const { return sketch_; }

  // The loads the report gives, for a batch row: D, L and P.
  std::vector<ReportValue> report_values() const override;

 private:
  void declare_dead_loads();
  void declare_live_load();
  void declare_report();
  void show_with(const char* box, const char* const (&fields)[2]);

  void calculate();  // Command1
  // The codes in force (cmb_edition): the uses of their live load table, and
  // the live load, ψ_q and the combinations of the press.
  void edition_changed();
  static const std::vector<std::string>& current_uses();
  void live_load_current();
  void dead_loads();
  void cover_loads();
  void sum_dead_loads();

  FloorLoads loads_;
  Sketch sketch_;
};

}  // namespace zh
