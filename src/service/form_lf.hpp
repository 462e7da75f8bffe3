#pragma once
// Maximum crack width of a reinforced-concrete flexural member of rectangular
// or I section, by the older concrete code:
// w = αcr ψ (σs / Es) (2.7 c + 0.1 d / ρte) ν, shown beside a note of the
// permissible widths by environment. Only flexural members are computed.

#include <string>

#include "service/tension_side.hpp"

namespace zh {

class Form_lf : public ServiceForm {
 public:
  static constexpr const char* kName = "Form_lf";
  Form_lf();

  // The note of permissible crack widths written after every computation,
  // lines joined by CR LF and none after the last.
  static std::string permissible_widths();

 private:
  void declare_inputs();
  void declare_results();
  void calculate();  // Command1
  Q bar_centroid(int arrangement, const Q& d);
};

}  // namespace zh
