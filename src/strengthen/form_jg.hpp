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
// strengths in N/mm2.
struct PlatedBeam {
  double b = 0, h = 0, cover = 0, h0 = 0;
  double d_b = 0, n_b = 0, As_b = 0;  // existing bottom bars
  double ftk = 0, fc = 0, fcv = 0;    // concrete
  double Es = 0, nu = 0;              // bottom bars: modulus, bond coefficient
  double fa = 0, ta = 0;              // plate steel and thickness
};

// What one press reads and derives besides the beam; areas in mm2, the
// stirrup areas per metre of beam.
struct PlateDemand {
  double fy_b = 0, fy_t = 0, fyv = 0;
  double As_t = 0, Asv_m = 0;
  double As_t_req = 0, As_b_req = 0, Asv_m_req = 0;
};

class Form_jg : public Form {
 public:
  static constexpr const char* kName = "Form_jg";
  Form_jg();

 private:
  void declare_beam();
  void declare_requirements();
  void declare_plates();
  void declare_results();
  void declare_report();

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
  double per_metre(double area_times_1000, double sv) const;
  double plate_width(double fy, double missing, std::initializer_list<std::string_view> inputs);
  double shown_width(double W) const;
  std::string plate_text(double width) const;
  void anchorage_length();
  std::string u_plate_text(std::string_view field) const;

  void crack_check(std::string_view plate_cause);
  const char* bars_cause() const;
  void keep(std::string_view result);
  void set_shown(std::initializer_list<std::string_view> names, bool shown);
  double checked(double value, std::initializer_list<std::string_view> inputs,
                 std::string_view quantity) const;

  // Each holds the value of the last press that computed it, and is unset
  // before that press: the beam from any press that read it, W_b and la from
  // the last one that needed a plate, Lu and sU from the last one that needed
  // side U plates, bu and tU from the last one that sized them.
  std::optional<PlatedBeam> beam_;
  std::optional<double> W_b_, la_, Lu_, sU_, bu_, tU_;
  double Aa_ = 0;  // bottom plate area the crack check counts
  bool pressing_ = false;
};

}  // namespace zh
