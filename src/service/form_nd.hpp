#pragma once
// Long-term deflection of a reinforced-concrete beam of rectangular, T or I
// section under uniform load, by the stiffness method of the older concrete
// code: short-term stiffness Bs from ψ, long-term B from θ = 2.0 - 0.4 ρ'/ρ,
// and the permissible ratio by span band, support and requirement.

#include "service/tension_side.hpp"

namespace zh {

class Form_nd : public ServiceForm {
 public:
  static constexpr const char* kName = "Form_nd";
  Form_nd();

 private:
  void declare_inputs();
  void declare_results();

  void load_mode();    // Option1, or its label Label20
  void moment_mode();  // Option2, or its label Label21
  void calculate();    // Command1

  struct Moments {
    double Ms = 0, Ml = 0;  // N mm
  };
  Moments moments();

  // Lengths in mm, areas in mm2, Es in N/mm2.
  struct Beam {
    double b = 0, h0 = 0;
    double bf_c = 0, hf_c = 0;  // compression flange; 0, 0 for none
    double As = 0, As_c = 0;    // tension and compression bars
    double Es = 0, alpha_E = 0, rho = 0;
  };
  // N mm2.
  double long_term_stiffness(const Beam& beam, double psi, const Moments& m) const;
  bool in_load_mode() const;

  const char* moment_cause() const;
  const char* compression_flange_cause(double bf_c, double b) const;
  const char* stiffness_cause(double gamma_f, double bf_c, double b, double h0) const;
  void moment_in_range(double value, std::string_view quantity) const;
};

}  // namespace zh
