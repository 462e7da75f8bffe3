#pragma once
// Stirrups along a beam: one stirrup diameter for the dense and the ordinary
// zone from the areas a frame-analysis program printed, with the minimum
// ratio, the minimum diameter and the largest leg spacing of a seismic grade.

#include "core/form.hpp"

namespace zh {

class Form_lpgl : public Form {
 public:
  static constexpr const char* kName = "Form_lpgl";
  Form_lpgl();

  // What a seismic grade asks of the stirrups.
  struct Grade {
    double d_min = 0;      // smallest diameter, mm
    double s_leg_max = 0;  // largest distance between legs, mm
    double k = 0;          // minimum ratio k ft / fyv
  };

 protected:
  void on_open(const Today& today) override;

 private:
  void declare_grades();
  void declare_areas();
  void declare_geometry();
  void declare_results();

  void calculate();
  void per_metre_in_range(double value, bool over_s, double s, const char* area_input,
                          const char* quantity) const;
  double diameter(double a, float n_leg, double q, const char* area_cause) const;

  // Set only by a grade's Click; the first grade's runs when the window opens.
  Grade grade_;
};

}  // namespace zh
