#pragma once
// Long-term deflection of a reinforced-concrete beam of rectangular, T or I
// section under uniform load, by the stiffness method of the older concrete
// code: short-term stiffness Bs from ψ, long-term B from θ = 2.0 - 0.4 ρ'/ρ,
// and the permissible ratio by span band, support and requirement.

#include <string>
#include <vector>

#include "service/service_form.hpp"

namespace zh {

class Form_nd : public ServiceForm {
 public:
  static constexpr const char* kName = "Form_nd";
  // The calculator's name as the launcher shows it.
  static constexpr const char* kTitle = "挠度验算";
  Form_nd();

  // What the picture draws: the section, its bars and the deflection against
  // its limit, of the last press that ran to its end. Lengths in mm, as the
  // press read them.
  struct Sketch {
    bool drawn = false;                // false before a press, and after one that stopped
    double b = 0, h = 0;               // web
    double bf_c = 0, hf_c = 0;         // compression flange; 0, 0 for none
    double bf = 0, hf = 0;             // tension flange; 0, 0 for none
    double a = 0;                      // the tension bars' centroid from the tension face
    double d = 0, n = 0;               // tension bars
    double d_c = 0, n_c = 0;           // compression bars
    double f = 0, allowed = 0;         // the deflection as written and l0/n
    std::string f_text, ratio, limit;  // as the results show them: "24.6", "1/146", "1/200"
    bool exceeded = false;             // f > l0/n, as the sheet judges it
  };
  const Sketch& sketch() const { return sketch_; }
  std::vector<Renamed> renamed_symbols() const override;

 private:
  void declare_inputs();
  void declare_results();

  void load_mode();    // Option1, or its label Label20
  void moment_mode();  // Option2, or its label Label21
  void calculate();    // Command1
  static int two_way(int index);

  // The code edition in force (cmb_edition): its controls, the uses whose
  // ψ_q a pick writes, and the press.
  void edition_changed();
  static const std::vector<std::string>& use_items();
  void quasi_permanent_of_use();
  void calculate_current();
  Q quasi_permanent_moment();

  // What a press reads of the section and its bars, in the order it reads
  // them, and the bars' areas. Lengths in mm, areas in mm2.
  struct Section {
    Q n, d, n_c, d_c;  // tension and compression bars
    Q b, bf_c, bf;     // web, compression and tension flange widths
    Q h, hf_c, hf;     // height, flange thicknesses
    Q l0, a;           // span, the tension bars' centroid from the tension face
    Q As, As_c;
  };
  Section read_section(bool single_cover);
  void section_in_range(const Section& x, const Q& h0) const;
  std::string span_ratio(const Q& f, const Q& l0);
  void keep_sketch(const Section& x, double f_shown, std::string f_text, const std::string& ratio);

  struct Moments {
    Q Ms, Ml;  // N mm
  };
  Moments moments();

  // Lengths in mm, areas in mm2, Es in N/mm2.
  struct Beam {
    Q b, h0;
    Q bf_c, hf_c;  // compression flange; 0, 0 for none
    Q As, As_c;    // tension and compression bars
    Q Es, alpha_E, rho;
  };
  static Beam beam_of(const Section& x, const Q& h0, const Q& Es, const Q& alpha_E, const Q& rho);
  // N mm2.
  Q long_term_stiffness(const Beam& beam, const Q& psi, const Moments& m);
  // B = B_s/θ by the code in force; the flanges (tension: bf, hf) decide θ's increase.
  Q long_term_stiffness_current(const Beam& beam, const Q& psi, const Q& bf, const Q& hf);
  void deflection_limit_current(const Q& f, const Q& l0, bool cantilever);
  // f against l0/n, the permissible deflection of the span band, support
  // and requirement.
  void deflection_limit(const Q& f);
  bool in_load_mode() const;

  const char* moment_cause() const;
  const char* compression_flange_cause(double bf_c, double b) const;
  const char* stiffness_cause(double gamma_f, double bf_c, double b, double h0) const;
  void moment_in_range(double value, QuantityName quantity) const;

  Sketch sketch_;
};

}  // namespace zh
