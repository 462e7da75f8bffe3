#pragma once
// Bonded steel plates for an existing reinforced-concrete beam whose loads
// have grown: a plate on the soffit and one on the top make up the missing
// bottom and top bars, side U plates the missing stirrups, U hoops at the
// plate end make up a short anchorage, and the crack width under the service
// moment is checked with the bottom plate counted as bars.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "core/form.hpp"

namespace zh {

// The beam as the last press read it; the crack check of a typed width and
// the U hoops use these until the next press. Lengths in mm, areas in mm2,
// strengths in N/mm2; each stands in later formulas as the press named it.
struct PlatedBeam {
  Q b, h, cover, h0;
  Q d_b, n_b, As_b;  // existing bottom bars
  Q ftk, fc, fcv;    // concrete
  Q Es, nu;          // bottom bars: modulus, bond coefficient
  Q fa, ta;          // plate steel and thickness
};

// What one press reads and derives besides the beam; areas in mm2, the
// stirrup areas per metre of beam.
struct PlateDemand {
  Q fy_b, fy_t, fyv;
  Q As_t, Asv_m;
  Q As_t_req, As_b_req, Asv_m_req;
};

class Form_jg : public Form {
 public:
  static constexpr const char* kName = "Form_jg";
  // The calculator's name as the launcher shows it.
  static constexpr const char* kTitle = "贴钢板加固";
  Form_jg();

  // What the picture draws: the beam with the plates of the last calculation
  // that ran to its end, the press or a width typed after it. Lengths in mm,
  // as the press read and wrote them.
  struct Sketch {
    bool drawn = false;                     // false before a press, and after one that stopped
    double b = 0, h = 0;                    // the beam
    double a = 0;                           // the bars' centroid from either face (砼保护层)
    double d = 0, n = 0;                    // bottom bars
    bool two_rows = false;                  // 双排
    double d_top = 0, n_top = 0;            // top bars
    double t = 0;                           // thickness of the bottom and the top plate
    double bottom = 0, top = 0;             // plate widths as chosen; 0 for no plate
    bool u = false;                         // side U plates
    double tU = 0, bu = 0, Lu = 0, sU = 0;  // their thickness, width as shown, height, spacing
  };
  const Sketch& sketch() const { return sketch_; }

 private:
  void declare_beam();
  void declare_requirements();
  void declare_plates();
  void declare_results();
  void declare_report();

  void on_open(const Today&) override;
  void end_of_action() override;

  // The events.
  void calculate();        // Command1
  void width_changed();    // Text9
  void redistribution();   // Check1
  void short_anchorage();  // Check2
  void u_hoops();          // Command2

  PlateDemand read_inputs();
  void redistribute(PlateDemand& p);
  void bottom_plate(const PlateDemand& p);
  void top_plate(const PlateDemand& p);
  std::string side_plates(const PlateDemand& p);
  Q per_metre(const Q& area_times_1000, const Q& sv, const char* symbol, const char* note);
  Q plate_width(const Q& fy, const Q& missing, std::initializer_list<std::string_view> inputs,
                const char* symbol);
  Q shown_width(const Q& W, const char* symbol);
  std::string plate_text(double width) const;
  void anchorage_length();
  std::string u_plate_text(std::string_view field);

  void crack_check(std::string_view plate_cause);
  const char* bars_cause() const;
  void keep(std::string_view result);
  void set_shown(std::initializer_list<std::string_view> names, bool shown);
  Q checked(const Q& value, std::initializer_list<std::string_view> inputs,
            QuantityName quantity) const;

  // Each holds the value of the last press that computed it, and is unset
  // before that press: the beam from any press that read it, W_b and la from
  // the last one that needed a plate, Lu and sU from the last one that needed
  // side U plates, bu and tU from the last one that sized them.
  std::optional<PlatedBeam> beam_;
  std::optional<Q> W_b_, la_, Lu_, sU_, bu_, tU_;
  Q Aa_;  // bottom plate area the crack check counts
  bool pressing_ = false;
  // A calculation ran in this action: its sheet goes to the report view.
  bool sheet_due_ = false;
  Sketch sketch_;
};

}  // namespace zh
