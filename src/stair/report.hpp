#pragma once
// The stair calculation report: 40 lines joined by CR LF, the first one empty
// and no line end after the last, as the report view holds it.

#include <string>

#include "stair/values.hpp"

namespace zh {

// The field texts the report prints as the window shows them at that moment
// (a list's typed text included, even when the calculation fell back to the
// list's default row).
struct StairReportTexts {
  std::string date;            // Text6
  std::string steps;           // text1
  std::string tread;           // text2
  std::string finish;          // cmb_mc
  std::string railing;         // cmb_lg
  std::string live_load;       // cmb_hhz
  std::string combination;     // Text9
  std::string concrete;        // Cmb_Hnt
  std::string computed_bars;   // text13
  std::string computed_area;   // text12
  std::string chosen_spacing;  // Text14
  std::string chosen_area;     // Text15
  // By the codes in force, the editions the report names under its title and
  // the environment of its crack width limit; empty by the window's own rules.
  std::string basis = {};
  std::string environment = {};
};

std::string stair_report(const StairGeometry& geo, const StairLoads& load, const StairSection& sec,
                         const StairChecks& chk, const StairReportTexts& texts);

}  // namespace zh
