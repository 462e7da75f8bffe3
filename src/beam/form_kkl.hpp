#pragma once
// A rectangular beam with a circular opening in its web: the section beside
// the opening is checked, then the opening's size decides between no bars,
// fixed detailing bars and calculated ones (vertical stirrups over a zone C
// on each side, inclined bars at 45 degrees, chord stirrups and chord bars),
// and its position and size are checked for the region of the span.

#include "beam/detailing.hpp"
#include "core/form.hpp"

namespace zh {

class Form_kkl : public Form {
 public:
  static constexpr const char* kName = "Form_kkl";
  // The calculator's name as the launcher shows it.
  static constexpr const char* kTitle = "梁开圆孔";
  Form_kkl();

 private:
  void declare_inputs();
  void declare_results();
  void calculate();
  void read_inputs();
  Q shear_span_ratio() const;
  // Section check and choice of case: true when the bars are to be
  // calculated, false when a message or the detailing texts end the press.
  bool jmys();
  void jsgj();  // the reinforcement calculation
  void position_check();
  Q shown_cut(const std::string& symbol, const Q& area);

  Opening o_;
  Q s_c_;   // mm, chord stirrup spacing, held in single precision
  Q fyv_;   // stirrups
  Q fy_d_;  // inclined bars, from a table in single precision
};

}  // namespace zh
