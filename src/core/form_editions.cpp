// A window that computes to more than its own rules: the list of code
// editions, the controls each edition uses, and the member carried over
// when the edition changes.
#include "core/form.hpp"

namespace zh {

int Form::edition() const {
  return control(kEditionList).index == 1 ? 1 : 0;
}

void Form::show_edition(std::initializer_list<std::string_view> own,
                        std::initializer_list<std::string_view> current) {
  const bool now = edition() == 1;
  for (const std::string_view name : own) set_visible(name, !now);
  for (const std::string_view name : current) set_visible(name, now);
}

void Form::relabel(std::string_view name, bool other) {
  Control& c = find(name);
  const bool relabelled = other && !c.options.other_caption.empty();
  if (c.relabelled == relabelled) return;
  c.relabelled = relabelled;
  changed(c);
}

// The grade moves only to a list that has it: a C45 chosen by the current
// rules leaves the older list, which has none, at the grade it showed.
void Form::carry_grade(std::string_view own, std::string_view current,
                       std::span<const SameGrade> same) {
  const bool now = edition() == 1;
  const std::string_view from = now ? own : current, to = now ? current : own;
  std::string_view grade = grade_of(from);
  for (const auto& [old_grade, new_grade] : same)
    if (grade == (now ? old_grade : new_grade)) {
      grade = now ? new_grade : old_grade;
      break;
    }
  const Control& target = control(to);
  for (const std::string& item : target.items)
    if (item == grade) return write(to, item);
}

}  // namespace zh
