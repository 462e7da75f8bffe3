#pragma once
// CECS 25:90《混凝土结构加固技术规范》: bonded steel plates that make up the
// bars and stirrups an existing beam lacks, as the strengthening window
// takes them. Lengths in mm, areas in mm², strengths in N/mm².

#include "core/origin.hpp"
#include "core/sheet.hpp"

namespace zh::cecs25_90 {

inline constexpr Edition kEdition = {"CECS 25:90", "《混凝土结构加固技术规范》"};

// The concrete's strength in the anchorage zone at a plate end, f_cv, by
// grade "C10" … "C40".
extern const GradeColumn kFcv;

// The plate that carries what the missing bars would: 0.9 f_a t_a W = f_y ΔA_s;
// 0.9 f_a t_a, what its width divides by.
Q plate_section(const Q& fa, const Q& ta);
extern const Origin kPlateWidth;
// The plate's anchorage length l_a = 2 f_a t_a/f_c.
Q anchorage_length(Sheet& s, const Q& fa, const Q& ta, const Q& fc);
// Side U plates that make up the missing stirrups: b_u = f_yv s_U (ΔA_sv/0.9)
// /(2 f_a L_u t_U); 2 f_a L_u t_U, what the width divides by.
Q u_plate_section(const Q& fa, const Q& Lu, const Q& tU);
Q u_plate_force(const Q& fyv, const Q& sU, const Q& missing);
extern const Origin kUPlateWidth;
// U hoops at a plate end whose anchorage is short: the force the plate must
// still pass on, N_r = t_a W f_a − 0.5 f_cv b l_a,实, over what one hoop
// carries, N_U = 3.6 b b_u (0.7 of it where 3.6b ≤ 2 f_cv L_u).
Q end_force(const Q& ta, const Q& W, const Q& fa, const Q& fcv, const Q& b, const Q& la_act);
Q hoop_capacity(Sheet& s, const Q& b, const Q& bu, const Q& fcv, const Q& Lu);
extern const Origin kEndHoops;

// The crack width after strengthening: the bottom plate counts as bars of
// 0.9 of its area (A_s + 0.9A_a), in ρ_te and in the equivalent diameter.
Q bars_with_plate(const Q& As, const Q& Aa);
Q tension_ratio(Sheet& s, const Q& As, const Q& Aa, const Q& Ate);
Q equivalent_diameter(Sheet& s, const Q& As, const Q& Aa);

// The least anchorage length of a plate in the tension zone: 200 t_a and
// 600 mm, the larger (校核: the window's l_a is the strength's alone).
Q least_anchorage(Sheet& s, const Q& ta);
extern const Origin kLeastAnchorage;

}  // namespace zh::cecs25_90
