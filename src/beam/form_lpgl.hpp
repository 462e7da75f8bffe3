#pragma once
// Stirrups along a beam: one stirrup diameter for the dense and the ordinary
// zone from the areas a frame-analysis program printed, with the minimum
// ratio, the minimum diameter and the largest leg spacing of a seismic grade.

#include "beam/detailing.hpp"
#include "core/form.hpp"

namespace zh {

class Form_lpgl : public Form {
 public:
  static constexpr const char* kName = "Form_lpgl";
  Form_lpgl();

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
  void grade_lines();
  Q diameter(const char* symbol, const char* zone, const Q& a, const Q& n_leg, const Q& q,
             const char* area_cause);

  // Set only by a grade's Click; the first grade's runs when the window opens.
  StirrupGrade grade_;
};

}  // namespace zh
