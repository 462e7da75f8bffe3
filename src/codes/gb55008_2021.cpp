/*
 * Rejects concrete below C25 by reading the number out of the grade name; admits gives the bare
 * verdict, while check_least_grade also writes it to a recording Sheet.
 */
#include "codes/gb55008_2021.hpp"

#include <charconv>

namespace zh::gb55008_2021 {
namespace {

constexpr Origin kLeastGrade =
    by_subject(kEdition, "钢筋混凝土结构构件的混凝土强度等级不应低于 C25");
constexpr double kLeast = 25;  // N/mm², the cube strength f_cu,k of C25

// The cube strength a grade names: 30 for "C30".
double cube_strength(std::string_view grade) {
  // Stays 0 when the name is too short or from_chars finds no number, so such a grade fails the
  // comparison.
  double v = 0;
  if (grade.size() > 1) std::from_chars(grade.data() + 1, grade.data() + grade.size(), v);
  return v;
}

}  // namespace

bool admits(std::string_view grade) {
  return cube_strength(grade) >= kLeast;
}

bool check_least_grade(Sheet& s, std::string_view grade) {
  // Both paths compare the same numbers, so recording cannot change the verdict.
  if (!s.recording()) return admits(grade);
  const Q fcu = s.given(
      "f_cu,k", cube_strength(grade),
      {.unit = "N/mm²", .note = "混凝土立方体抗压强度标准值（强度等级）", .source = &kLeastGrade});
  return s.check(
      fcu >= s.given("f_cu,min", kLeast, {.unit = "N/mm²", .note = "C25", .source = &kLeastGrade}),
      {.note = "钢筋混凝土构件的最低混凝土强度等级", .source = &kLeastGrade, .review = true});
}

}  // namespace zh::gb55008_2021
