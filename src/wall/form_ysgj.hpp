#pragma once
// The confined boundary element of a shear wall end in the bottom
// strengthened region: the confined length and its first segment, the
// stirrup legs that reach the required volumetric ratio, the ratios in
// percent and the least longitudinal bars of the first segment, for a plain
// end, a T end, an L corner and an end column.

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/form.hpp"
#include "wall/boundary.hpp"

namespace zh {

class Form_ysgj : public Form {
 public:
  static constexpr const char* kName = "Form_ysgj";
  // The calculator's name as the launcher shows it.
  static constexpr const char* kTitle = "约束边缘构件";
  Form_ysgj();

  // What the sketch draws, kept as the press writes the fields it comes from.
  const WallEndSketch& sketch() const { return sketch_; }

 private:
  void declare_inputs();
  void declare_results();

  void calculate();  // Command1
  void press();
  WallInputs read_inputs();
  void rectangular(const WallInputs& in, const WallZone& z, const Stirrups& s);
  // False when the press ended at one of the window's notices.
  bool tee(const WallInputs& in, const WallZone& z, const Stirrups& s);
  bool corner(const WallInputs& in, const WallZone& z, const Stirrups& s);
  bool end_column(const WallInputs& in, const WallZone& z);
  void show_lengths(const WallInputs& in, const WallZone& z);
  struct Lengths {
    Q flange, web;
  };
  struct Words {
    const char* flange;
    const char* web;
  };
  void show_added(const WallInputs& in, const Stirrups& s, const WallZone& z, Lengths x,
                  Words words);
  void show_flanged_bars(const WallInputs& in, const Q& Acol);
  // A leg count the search settled on, made even.
  Q even(double n, const char* symbol);
  // A ratio in percent as a field shows it, and a provided one against the
  // required.
  Q percent(const char* symbol, const Q& value, const char* field);
  void ratio_check(const Q& provided, const Q& required, const char* segment);
  Q least_bars_ratio(const WallInputs& in);

  // The checks before a leg search: a stirrup, a spacing or a core that is
  // not positive would keep it counting for ever.
  void check_stirrups(const WallInputs& in);
  std::string endless() const;
  void check_core(const Q& value, std::string_view cause, const char* notice);
  void check_sizes(const WallZone& z, WallEnd type);
  void check_flanged(const WallInputs& in, const WallZone& z);
  // What the sheet tells of a leg search: the count searched for ("n_L"),
  // the ratio it must pass and whether a count at that ratio is still short
  // ("≤": short while at most it, "<": while below it).
  struct Search {
    const char* count;
    Q required;
    bool at_most;  // short while the ratio is at most the requirement, else below it
  };
  // Counts legs up from `from` while `short_of(n)` says n legs are short of
  // the required ratio; a count that reaches the limit is refused. The sheet
  // gets the last count short of it and the first that passes it, as
  // `ratio(n)` computes them in symbols; the tries before are not recorded.
  template <typename ShortOf, typename Ratio>
  double count_legs(double from, ShortOf short_of, Ratio ratio, const Search& search);
  void tried(const Search& search, double from, double n, const Q& ratio, bool passes);
  // The provided ratio of legs of total length `legs` over `denominator`
  // (spacing times core area); a number past the double range stops.
  Q provided(const Q& legs, const Q& Asv1, const Q& denominator) const;
  // Legs added beyond the first segment over length x, recorded as `count`;
  // none where x <= 0, and none where the count is not positive (the web's:
  // negative).
  Q added(const WallInputs& in, const Stirrups& s, const Q& core, const Q& x,
          std::string_view cause, const char* count, bool zero_is_none);
  // The least longitudinal bars of diameter dl over `area_times_rho`.
  Q bar_count(const Q& area_times_rho, const Q& dl);

  // The window's own notice: the press ends there, not as an error. False.
  bool notice(const char* text);
  // A refused input: a notice in the same style, the leg results emptied
  // and the rest kept; the press ends as stopped on that input.
  [[noreturn]] void refuse(std::string_view cause, const std::string& text);
  void clear_legs();
  void show_bars(double n, std::string text);

  WallEndSketch sketch_;
};

}  // namespace zh
