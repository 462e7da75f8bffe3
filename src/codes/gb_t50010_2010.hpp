#pragma once
// GB/T 50010-2010《混凝土结构设计标准》(2024 年版), the concrete code in
// force: its material tables and the serviceability of flexural members
// under the quasi-permanent combination (crack width 7.1, deflection 7.2),
// with the flexure of a rectangular section the stair solves for its steel.
// Lengths in mm, forces in N, moments in N·mm, stresses in N/mm².

#include <vector>

#include "core/origin.hpp"
#include "core/sheet.hpp"

namespace zh::gb_t50010_2010 {

inline constexpr Edition kEdition = {"GB/T 50010-2010", "《混凝土结构设计标准》（2024 年版）"};

// Concrete by grade "C20" … "C50": design compressive strength (table
// 4.1.4-1), standard tensile strength (4.1.3-2), elastic modulus (4.1.5).
extern const GradeColumn kFc, kFtk, kEc;
// Bars by grade "HPB300", "HRB335", "HRB400", "HRB500": design strength
// (table 4.2.3-1), elastic modulus (4.2.5), and the bond coefficient ν of the
// crack width (table 7.1.2-2: 0.7 plain, 1.0 ribbed).
extern const GradeColumn kFy, kEs, kNu;
// The member type coefficient α_cr of a reinforced-concrete member (table
// 7.1.2-1), by "轴心受拉", "偏心受拉", "受弯构件", "偏心受压".
extern const GradeColumn kAlphaCr;
// The crack width limit of a reinforced-concrete member by environment
// "一", "二a", "二b", "三a", "三b" (table 3.4.5).
extern const GradeColumn kCrackLimit;

// What GBJ 10-89 names otherwise: σ_ss and M_s under its short-term
// combination are σ_sq and M_q under the quasi-permanent one.
std::vector<Renamed> renamed_from_gbj10_89();

// The flexure of a rectangular section (6.2.10, α_1 = 1.0 up to C50), for a
// window that solves it for the steel of a singly reinforced section.
extern const Origin kRectangularFlexure;

// ---- crack width (7.1.2) ------------------------------------------------------

// c_s, the cover from the outermost tension bars' edge to the tension face,
// taken within 20 … 65 mm.
Q cover_of_bars(Sheet& s, const Q& c);
// A_te = 0.5bh + (b_f − b)h_f: half the web and the tension flange.
Q effective_tension_area(Sheet& s, const Q& b, const Q& h, const Q& bf, const Q& hf);
// A_te = 0.5bh of a rectangle.
Q effective_tension_area(Sheet& s, const Q& b, const Q& h);
// ρ_te = A_s/A_te, taken as 0.01 where it comes out smaller (7.1.2-4).
Q tension_ratio(Sheet& s, const Q& As, const Q& Ate);
// σ_sq = M_q/(0.87h₀A_s) of a flexural member (7.1.4-3), `lever` the
// 0.87h₀A_s it divides by.
Q steel_stress(Sheet& s, const Q& Mq, const Q& lever);
// ψ = 1.1 − 0.65f_tk/(ρ_te σ_sq) (7.1.2-2), kept within 0.2 … 1.0: the line
// ψ_计 as computed, then ψ.
Q psi(Sheet& s, const Q& ftk, const Q& rho_te, const Q& sigma);
// d_eq = Σn_i d_i²/Σn_i ν_i d_i (7.1.2-3) of n bars of one diameter d, or
// of bars of one diameter however many, d/ν.
Q equivalent_diameter(Sheet& s, const Q& n, const Q& d, const Q& nu);
Q equivalent_diameter(Sheet& s, const Q& d, const Q& nu);
// w_max = α_cr ψ σ_sq/E_s (1.9c_s + 0.08d_eq/ρ_te) (7.1.2-1).
Q crack_width(Sheet& s, const Q& alpha_cr, const Q& psi, const Q& sigma, const Q& Es, const Q& cs,
              const Q& deq, const Q& rho_te);
// The width against its limit w_lim (table 3.4.5): the verdict; `review`
// where the window itself judges nothing (a check on the sheet alone, 校核).
bool check_crack_width(Sheet& s, const Q& w, const Q& w_lim, bool review = false);

// ---- stiffness and deflection (7.2) ---------------------------------------------

// α_E = E_s/E_c.
Q modular_ratio(Sheet& s, const Q& Es, const Q& Ec);
// A reinforcement ratio A_s/(b h₀) recorded as `symbol` ("ρ", "ρ'").
Q bar_ratio(Sheet& s, std::string_view symbol, const Q& As, const Q& b, const Q& h0,
            std::string_view note);
// γ_f' = (b_f' − b)h_f'/(b h₀) of the compression flange.
Q flange_ratio(Sheet& s, const Q& bf_c, const Q& b, const Q& hf_c, const Q& h0);
// The denominator 1.15ψ + 0.2 + 6α_Eρ/(1 + 3.5γ_f') of B_s, and B_s =
// E_s A_s h₀²/denominator (7.2.3-1).
Q stiffness_denominator(const Q& psi, const Q& alpha_E, const Q& rho, const Q& gamma_f);
Q short_term_stiffness(Sheet& s, const Q& Es, const Q& As, const Q& h0, const Q& denominator);
// θ: 2.0 where ρ' = 0, 1.6 where ρ' ≥ ρ, linear between (2.0 − 0.4ρ'/ρ);
// and 20 % more for a flange in the tension zone, recorded with `source`
// (kCreep for the inverted T the clause names).
Q creep_factor(Sheet& s, const Q& rho_c, const Q& rho);
Q tension_flange_creep(Sheet& s, const Q& theta, const Origin* source);
extern const Origin kCreep;
// B = B_s/θ under the quasi-permanent combination (7.2.2-2).
Q long_term_stiffness(Sheet& s, const Q& Bs, const Q& theta);
// The deflection by the mechanics of the member with the stiffness B (7.2.1).
extern const Origin kDeflection;

// The permissible deflection l₀/n of a floor, roof or stair member by span
// band (below 7 m, 7 m to 9 m both included, above 9 m) and use (a stricter
// one where the member asks more), table 3.4.3; a cantilever's l₀ is twice
// its length (the caller gives it so).
struct DeflectionLimit {
  double n;
  Q f_lim;
};
DeflectionLimit deflection_limit(Sheet& s, const Q& l0, bool stricter);
extern const Origin kDeflectionLimit;

}  // namespace zh::gb_t50010_2010
