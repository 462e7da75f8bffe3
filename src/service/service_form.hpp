#pragma once
// What the deflection and the crack width windows share: the tension side
// of a cracked rectangular, T or I section under its short-term moment, as
// GBJ 10-89 takes it. Both windows name their section and bar fields alike
// (txt_b, txt_h, txt_hfl, txt_bfl, txt_nl, txt_dl), so a zero divisor is
// blamed on the same input in either.

#include <string>
#include <string_view>

#include "core/form.hpp"

namespace zh {

// Lengths in mm, As in mm2, Ms in N mm, ftk in N/mm2.
struct TensionSide {
  Q b, h;    // web
  Q bf, hf;  // tension flange; 0, 0 for none
  Q h0;      // effective depth
  Q As;      // tension bars
  Q Ms;      // short-term moment
  Q ftk;
};

struct CrackedSection {
  Q Ate;      // effective tension area: half the web and the tension flange
  Q sigma_s;  // steel stress σ_ss under Ms
  Q rho_te;   // As / Ate
  Q psi;      // strain non-uniformity, kept within 0.4 … 1.0
};

// A window of the serviceability checks: a bold title line with the
// window's caption above the input frame, which both windows fill with the
// same rows of section and bar fields.
class ServiceForm : public Form {
 protected:
  ServiceForm(std::string name, std::string caption, std::string title);

  inline static const ControlOptions kField = {.centred = true};
  inline static const ControlOptions kBeside = {.centred = true, .same_row = true};
  // A field of these windows, read the forgiving way, with its domain.
  static ControlOptions field(Domain domain, bool beside = false, std::string symbol = {}) {
    return {.centred = true,
            .same_row = beside,
            .domain = read_leniently(std::move(domain)),
            .symbol = std::move(symbol)};
  }

  // 宽(b) and 高(h) after the heading; the tension flange (hf, bf) after its own.
  void web_row(std::string heading, std::string b, std::string h);
  void tension_flange_row(std::string heading);
  // The list of code editions (kEditionList), beside the calculate button.
  void edition_list(Handler on_change);
  // The concrete grades of the code in force (cmb_concrete), where Cmb_Hnt stands.
  void current_concrete();
  // The controls of the code in force shown and the older ones hidden, or
  // the other way round, with the grades carried over to the lists shown.
  void show_edition_of_section(std::initializer_list<std::string_view> own,
                               std::initializer_list<std::string_view> current);

  // 级别, 直径 and 条数 of the tension bars (cmb_sl, txt_dl, txt_nl) or the
  // compression bars (cmb_sy, txt_dy, txt_ny); unused rows stand disabled
  // with their heading. The tension bars' grade of the code in force
  // (cmb_bar) stands where cmb_sl does.
  enum class Bars { Tension, Compression };
  void bars_row(Bars bars, std::string d, std::string n, bool unused = false);

  // A_te, σ_ss, ρ_te and ψ in that order, each divisor guarded where it is
  // first met; `moment_cause` is the input to change when Ms comes out zero.
  // By the code in force (edition 1) the moment is M_q, the stress σ_sq and
  // ρ_te not below 0.01.
  CrackedSection cracked_section(const TensionSide& s, std::string_view moment_cause);
  // The code in force's values of the grades its lists name.
  Q current_ftk();
  Q current_Es();

  // The bar field that makes As zero: the count, or else the diameter.
  const char* bars_cause() const;

  // Stops when the bars' centroid, a mm from the tension face (set by the
  // input `a_cause`), leaves the section h high no effective depth.
  void depth_left(double h, double a, std::string_view what, std::string_view a_cause) const;
};

}  // namespace zh
