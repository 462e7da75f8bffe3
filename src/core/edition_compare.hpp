#pragma once
// Two code editions side by side (两版对比): one member computed by the
// window's own rules and by the edition in force, every check, result and
// line with its two values, the change, and for each changed line the
// clauses of both editions that make it. A verdict that flips comes first.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/form.hpp"
#include "core/sheet_forms.hpp"

namespace zh {

// One edition's calculation of the member.
struct EditionSide {
  std::string edition;  // the edition list's item: "原规范(GBJ10-89)"
  SheetDocument sheet;
  // The steps that could do nothing in it (a control that edition has not).
  std::vector<std::string> ignored;
};

// A quantity under both editions: a line of the sheets (by its symbol in
// each), a result or an input (by its control). A side it is missing from
// has no text.
struct ComparedValue {
  std::string name;                               // the control of a result or an input
  std::string old_label, new_label;               // the symbol of a line, else the caption
  std::string note;                               // what it is (the later edition's note)
  std::optional<std::string> old_text, new_text;  // as a person reads it
  std::optional<double> old_value, new_value;     // plain numbers
  Origin old_source, new_source;                  // where a line's value comes from
  bool changed = false;
  // The changed lines a changed line is computed from, by its symbols in
  // the edition in force: where the change comes from when its own
  // formula is the same arithmetic in both.
  std::vector<std::string> because;
};

struct ComparedCheck {
  std::optional<SheetCheck> old_check, new_check;
  bool flipped() const { return old_check && new_check && old_check->ok != new_check->ok; }
};

struct EditionComparison {
  std::string window, caption, today;
  Project project;
  EditionSide old_side, new_side;
  std::vector<ComparedCheck> checks;  // those whose verdict flips first
  std::vector<ComparedValue> results, lines, inputs;
};

// The window `make` gives, opened on `today`, with `steps` applied under each
// edition of its list kEditionList: a step of the edition list is left out,
// a calculation runs in the edition compared, and an input that edition does
// not show is set in the other, whose lists carry its grades over, so both
// compute the same member. A window without the list is a usage error.
EditionComparison compare_editions(const std::function<std::unique_ptr<Form>()>& make,
                                   const std::vector<Step>& steps, const Today& today,
                                   const Project& project = {});

std::string comparison_json(const EditionComparison& c);
std::string comparison_text(const EditionComparison& c);
std::string comparison_markdown(const EditionComparison& c);
std::string comparison_html(const EditionComparison& c);
std::string write_comparison(const EditionComparison& c, SheetForm form);

// The change of a value as the comparison writes it: "−.087（−31.6 %）",
// "不变", or empty where a side has no number.
std::string change_text(const ComparedValue& v);

}  // namespace zh
