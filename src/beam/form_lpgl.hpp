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
  // The calculator's name as the launcher shows it.
  static constexpr const char* kTitle = "梁沿长配箍";
  Form_lpgl();

  // What the picture draws: the stirrups of the last press that ran to its end.
  struct Sketch {
    bool drawn = false;   // false before a press, and after one that stopped
    double s = 0, b = 0;  // mm, as the press read them: the ordinary zone's spacing, the width
    float legs = 0;       // as the press holds them
    double d = 0;         // mm, the stirrup chosen
  };
  const Sketch& sketch() const { return sketch_; }

 protected:
  void on_open(const Today& today) override;

 private:
  void declare_grades();
  void declare_areas();
  void declare_geometry();
  void declare_results();

  void calculate();
  void per_metre_in_range(double value, bool over_s, double s, const char* area_input,
                          QuantityName quantity) const;
  Q grade_lines();
  Q diameter(const char* symbol, const char* zone, const Q& a, const Q& n_leg, const Q& q,
             const char* area_cause);

  // Set only by a grade's Click; the first grade's runs when the window opens.
  StirrupGrade grade_;
  Sketch sketch_;
};

}  // namespace zh
