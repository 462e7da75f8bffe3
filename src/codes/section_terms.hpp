#pragma once
// The quantities of a cracked flexural section every edition of the concrete
// code defines alike (GBJ 10-89 and GB/T 50010-2010 both): each recorded as
// its line, citing the edition that asks for it. Lengths in mm, stresses in
// N/mm².

#include <string_view>

#include "core/origin.hpp"
#include "core/sheet.hpp"

namespace zh::section_terms {

// A_te = 0.5bh + (b_f − b)h_f: half the web and the tension flange; of a
// rectangle 0.5bh.
Q effective_tension_area(Sheet& s, const Q& b, const Q& h, const Q& bf, const Q& hf,
                         const Origin* source);
Q effective_tension_area(Sheet& s, const Q& b, const Q& h, const Origin* source);
// α_E = E_s/E_c.
Q modular_ratio(Sheet& s, const Q& Es, const Q& Ec, const Origin* source);
// A reinforcement ratio A_s/(b h₀) recorded as `symbol` ("ρ", "ρ'").
Q bar_ratio(Sheet& s, std::string_view symbol, const Q& As, const Q& b, const Q& h0,
            std::string_view note, const Origin* source);
// γ_f' = (b_f' − b)h_f'/(b h₀) of the compression flange.
Q flange_ratio(Sheet& s, const Q& bf_c, const Q& b, const Q& hf_c, const Q& h0,
               const Origin* source);

}  // namespace zh::section_terms
