#pragma once
// GBJ 10-89《混凝土结构设计规范》, the concrete code of 1989: its material
// values and the serviceability of flexural members (crack width, stiffness,
// deflection) as the deflection, crack width, stair and strengthening
// windows compute them. Lengths in mm, forces in N, moments in N·mm,
// stresses in N/mm².

#include <span>

#include "core/origin.hpp"
#include "core/sheet.hpp"

namespace zh::gbj10_89 {

inline constexpr Edition kEdition = {"GBJ 10-89", "《混凝土结构设计规范》"};

// Concrete by grade "C10" … "C40": design compressive strength, standard
// tensile strength, elastic modulus.
extern const GradeColumn kFc, kFtk, kEc;
// Bars by grade "I级", "II级": design strength, elastic modulus, and the
// surface coefficient ν of the crack width (1.0 plain, 0.7 deformed).
extern const GradeColumn kFy, kEs, kNu;
// The member type coefficient α_cr of the crack width, by "轴心受拉",
// "偏心受拉", "受弯构件", "偏心受压".
extern const GradeColumn kAlphaCr;

// ---- crack width ----------------------------------------------------------------

// A_te = 0.5bh + (b_f − b)h_f: half the web and the tension flange (0, 0 for none).
Q effective_tension_area(Sheet& s, const Q& b, const Q& h, const Q& bf, const Q& hf);
// A_te = 0.5bh of a rectangle.
Q effective_tension_area(Sheet& s, const Q& b, const Q& h);

// 0.87h₀·A_s, what the steel stress of a flexural member divides by.
Q lever_area(const Q& h0, const Q& As);
// σ_ss = M_s/(0.87h₀A_s) under the short-term combination; `lever` from lever_area.
Q steel_stress(Sheet& s, const Q& Ms, const Q& lever);

// ρ_te = A_s/A_te.
Q tension_ratio(Sheet& s, const Q& As, const Q& Ate);
// The same taken as 0.01 where it comes out smaller.
Q tension_ratio_at_least(Sheet& s, const Q& As, const Q& Ate);

// ψ = 1.1 − 0.65f_tk/(ρ_te σ_ss), kept within 0.4 … 1.0: the line ψ_计 as
// computed, then ψ.
Q psi(Sheet& s, const Q& ftk, const Q& rho_te, const Q& sigma);
// The same with f_tk divided by ρ_te and then by σ_ss, as the stair window
// computes it (the last digit may differ), in one line.
Q psi_in_turn(Sheet& s, const Q& ftk, const Q& rho_te, const Q& sigma);

// w_max = α_cr ψ σ_ss/E_s (2.7c + 0.1d/ρ_te) ν.
Q crack_width(Sheet& s, const Q& alpha_cr, const Q& psi, const Q& sigma, const Q& Es, const Q& c,
              const Q& d, const Q& rho_te, const Q& nu);
// Where the crack width formula stands, for a window that computes it in an
// order of its own.
extern const Origin kCrackWidth;

// The permissible crack widths by environment, as the crack width window's
// note lists them.
struct CrackLimit {
  double w;             // mm
  const char* members;  // the members it is for
};
std::span<const CrackLimit> crack_limits();
// The width checked against each of them; a window that judges no width
// leaves these checks to its sheet (校核).
void check_crack_width(Sheet& s, const Q& w);
// The width checked against the one for members indoors in a normal
// environment, 0.3 mm (校核).
void check_crack_width_indoors(Sheet& s, const Q& w);

// ---- stiffness and deflection ---------------------------------------------------

// α_E = E_s/E_c.
Q modular_ratio(Sheet& s, const Q& Es, const Q& Ec);
// A reinforcement ratio A_s/(b h₀) recorded as `symbol` ("ρ", "ρ'").
Q bar_ratio(Sheet& s, std::string_view symbol, const Q& As, const Q& b, const Q& h0,
            std::string_view note);
// γ_f' = (b_f' − b)h_f'/(b h₀) of the compression flange.
Q flange_ratio(Sheet& s, const Q& bf_c, const Q& b, const Q& hf_c, const Q& h0);
// 1 + 3.5γ_f', and the denominator 1.15ψ + 0.2 + 6α_E ρ/(1 + 3.5γ_f') of B_s.
Q flange_factor(const Q& gamma_f);
Q stiffness_denominator(const Q& psi, const Q& alpha_E, const Q& rho, const Q& flange);
// B_s = E_s A_s h₀²/denominator, the short-term stiffness.
Q short_term_stiffness(Sheet& s, const Q& Es, const Q& As, const Q& h0, const Q& denominator);
// The same of a section without compression flange, h₀² A_s E_s/(0.2 + 1.15ψ
// + 6α_E ρ), in the order the stair window computes it.
Q short_term_stiffness_in_turn(Sheet& s, const Q& h0, const Q& As, const Q& Es, const Q& psi,
                               const Q& rho, const Q& alpha_E);
extern const Origin kShortTermStiffness;

// θ = 2.0 − 0.4ρ'/ρ, or 1.6 where ρ' ≥ ρ.
Q creep_factor(Sheet& s, const Q& rho_c, const Q& rho);
// M_l(θ − 1) + M_s, and B = B_s M_s/(M_l(θ − 1) + M_s).
Q creep_divisor(const Q& Ms, const Q& Ml, const Q& theta);
Q long_term_stiffness(Sheet& s, const Q& Bs, const Q& Ms, const Q& divisor);
extern const Origin kLongTermStiffness;

// f = S M_s l₀²/B of a simply supported member under uniform load, S = 5/48
// (5 l₀⁴ q/(384B) in the load): the coefficients stand in the formula as the
// fractions they are.
Q uniform_load_factor(const Sheet& s);             // 5/48
Q uniform_load_deflection_factor(const Sheet& s);  // 5/384
extern const Origin kDeflection;

// The permissible deflection l₀/n of a flexural member by span band (below
// 7 m, 7 m to 9 m both included, above 9 m) and use (a stricter one where
// the member asks more): n, and the line f_lim = l₀/n.
struct DeflectionLimit {
  double n;
  Q f_lim;
  const Origin* source;  // where the limit stands
};
DeflectionLimit deflection_limit(Sheet& s, const Q& l0, bool stricter);
// The n of a band and use alone, for a limit a window takes otherwise.
double deflection_denominator(Sheet& s, const Q& l0, bool stricter);
extern const Origin kDeflectionLimit;

}  // namespace zh::gbj10_89
