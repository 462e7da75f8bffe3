#pragma once
// The plate stair designer: one flight of a slab stair, with an upper and a
// lower landing folded into the same span, designed as a simply supported
// one-way slab one metre wide. From the steps, the clear height, the landings
// and the load choices it finds the slab thickness, the loads, the mid-span
// moment, the bars, the deflection and the crack width, and writes the
// calculation report.

#include <optional>
#include <string>
#include <vector>

#include "core/form.hpp"
#include "stair/report.hpp"
#include "stair/values.hpp"

namespace zh {

class form_lt : public Form {
 public:
  static constexpr const char* kName = "form_lt";
  form_lt();

  // What the picture draws: the flight of the last action that ran to its
  // end (a press, a thickness or a spacing typed), in mm as it read or wrote them.
  struct Sketch {
    bool drawn = false;     // false before a press, and after an action that stopped
    double n1 = 0, n2 = 0;  // treads and risers
    double b1 = 0, a1 = 0;  // tread width, riser height as cut to 0.1 mm
    double H = 0, Ln = 0;   // clear height and clear span of the flight
    double L2 = 0, L3 = 0;  // upper and lower landing folded into the span
    double h = 0;           // thickness in use, as its field shows it
    double d = 0;           // bar diameter
    double s = 0;           // bar spacing the checks used, as its field shows it
  };
  const Sketch& sketch() const { return sketch_; }

 protected:
  void on_open(const Today& today) override;
  void end_of_action() override;

 private:
  void declare_inputs();
  void declare_results();
  void declare_report();

  // The three actions that calculate.
  void calculate();           // command1
  void thickness_override();  // text11 changed
  void chosen_bar_step();     // Text14 changed; the other two actions end with it

  void read_geometry();
  void design_and_check();
  void ltjs();  // loads, moment, required bars, with the thickness in use
  void compute_loads();
  void compute_section();
  void dead_load_per_metre();
  Q strip_ratios();
  void ndjs();    // deflection
  void lfys();    // crack width
  void limits();  // the deflection and crack width against their limits, in the sheet
  // The code's checks of the slab the window's rules leave out (校核), for
  // the bars at the spacing shown: least ratio, balanced depth, shear, spacing.
  void review(const Q& spacing);
  // The codes in force (cmb_edition): the lists of their live loads by
  // building, concretes and bars, and the same steps by their rules.
  void edition_changed();
  static const std::vector<std::string>& current_buildings();
  static const std::vector<std::string>& current_concretes();
  void live_and_design_loads_current();
  void materials_current();
  void ndjs_current();
  void lfys_current();
  void limits_current();
  Q chosen_spacing(bool typed);
  void show_results();  // the fields, the chosen bars, the stiffness and the report
  void empty_spacing();
  void jss();  // the report as things stand now, written at the end of the action
  void keep_sketch(const Q& spacing);

  std::string grade_text() const;
  const char* span_cause() const;
  const char* depth_cause() const;
  const char* thickness_cause() const;
  [[noreturn]] void too_thin() const;

  StairGeometry geo_;
  StairLoads load_;
  StairSection sec_;
  StairChecks chk_;
  // The input to blame when the area the checks use comes out zero: the one
  // that produced it in the action now running.
  const char* area_cause_ = "text10";
  // Whether a stair calculation has run to its bar spacing: a spacing typed
  // before that has no bars to check.
  bool designed_ = false;
  // While the results are written: see show_results().
  bool showing_ = false;

  // The report's inputs as the last jss() found them: composing the 40 lines
  // is most of an action's work, and the handlers of one action would
  // otherwise compose them up to five times.
  struct ReportInputs {
    StairGeometry geo;
    StairLoads load;
    StairSection sec;
    StairChecks chk;
    StairReportTexts texts;
  };
  std::optional<ReportInputs> report_due_;
  Sketch sketch_;
};

}  // namespace zh
