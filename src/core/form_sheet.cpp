// The calculation sheet as the form model collects it: the lines the
// engineering recorded, with the inputs, results, messages and stop of the
// last calculation, which no window has to list itself.
#include <cstdio>
#include <stdexcept>

#include "core/form.hpp"
#include "core/numeric.hpp"
#include "core/step.hpp"

namespace zh {
namespace {

std::string iso_day(const Today& t) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", t.year, t.month, t.day);
  return buf;
}

// What a sheet lists of a control the person sets: fields and lists by their
// text, a ticked box or a chosen option by its caption. One standing disabled
// takes no part in the calculation (the other mode's fields, a span a crack
// width does not use).
bool listed_input(const Control& c) {
  if (!is_input(c) || !c.visible || !c.enabled) return false;
  if (c.kind == Kind::Text || c.kind == Kind::List) return true;
  return (c.kind == Kind::Check || c.kind == Kind::Option) && c.checked && !c.caption.empty();
}

// An input stands in a formula's numbers as typed, unless its text is not
// plainly that number (a lenient read of "200mm", thousands grouped), then as
// the number read.
Q typed_input(const Sheet& sheet, const Control& c, double v) {
  const std::size_t from = c.text.find_first_not_of(" \t");
  const std::string typed = from == std::string::npos
                                ? ""
                                : c.text.substr(from, c.text.find_last_not_of(" \t") - from + 1);
  // Full-width digits are read as their ASCII forms, and written so.
  const std::optional<double> read = zh::strict(typed);
  const bool plain =
      read && *read == v && typed.find(',') == std::string::npos && ascii_forms(typed) == typed;
  return sheet.input(c.shown_symbol().empty() ? c.name : c.shown_symbol(), v,
                     plain ? typed : text(v));
}

}  // namespace

std::string Form::chosen(std::string_view list) const {
  return label_of(list) + "为“" + text_of(list) + "”";
}

std::string_view Form::grade_of(std::string_view list) const {
  const int i = index(list);
  const Control& c = control(list);
  return i >= 0 && static_cast<std::size_t>(i) < c.items.size() ? std::string_view(c.items[i])
                                                                : std::string_view(c.initial);
}

std::string_view Form::grade_of(std::string_view list, std::span<const std::string_view> grades,
                                std::size_t opening) const {
  const int i = index(list);
  const std::size_t row = i >= 0 && static_cast<std::size_t>(i) < grades.size() ? i : opening;
  return grades[row];
}

Q Form::table_value(std::string_view symbol, const GradeColumn& column, std::string_view list,
                    TableRead read) {
  return table_line(symbol, column, list, grade_of(list), read);
}

Q Form::table_value(std::string_view symbol, const GradeColumn& column, std::string_view list,
                    std::span<const std::string_view> grades, std::size_t opening, TableRead read) {
  return table_line(symbol, column, list, grade_of(list, grades, opening), read);
}

Q Form::table_line(std::string_view symbol, const GradeColumn& column, std::string_view list,
                   std::string_view grade, const TableRead& read) {
  if (!record_.sheet.recording())
    return record_.sheet.given(symbol, column, grade, {.single = read.single});
  const std::string note = chosen(list);
  return record_.sheet.given(symbol, column, grade,
                             {.unit = read.unit, .note = note, .single = read.single});
}

bool Form::ticked(std::string_view name) {
  const Control& c = control(name);
  if (record_.sheet.recording()) {
    const bool option = c.kind == Kind::Option;
    const char* verb = c.checked ? (option ? "选择" : "勾选") : (option ? "未选择" : "未勾选");
    record_.sheet.branch_by(verb + ("“" + label_of(name) + "”"));
  }
  return c.checked;
}

int Form::picked(std::string_view list) {
  const int i = index(list);
  if (record_.sheet.recording()) record_.sheet.branch_by(chosen(list));
  return i;
}

Q Form::strict_q(std::string_view name) const {
  const double v = strict(name);
  return record_.sheet.recording() ? typed_input(record_.sheet, control(name), v) : Q(v);
}

Q Form::lenient_q(std::string_view name) const {
  const double v = lenient(name);
  return record_.sheet.recording() ? typed_input(record_.sheet, control(name), v) : Q(v);
}

// A calculation starts its sheet afresh; one that works on from another's
// values (the stair's typed thickness) adds to that one's sheet, in place of
// what its own run before added.
void Form::sheet_begins(const Control& actor) {
  if (!actor.options.calculates || depth_ != 0) return;
  if (!actor.options.builds_on.empty()) {
    record_.sheet.begin(actor.name);
    return;
  }
  record_.sheet.clear();
  record_.sheet.begin(actor.name);
  record_.reads.clear();
  record_.first_message = messages_.size();
  for (std::size_t i = 0; i < controls_.size(); ++i) currency_[i].in_sheet = false;
}

// What the window shows as a calculation ends is what its sheet was computed
// from: a later edit of an input leaves the sheet as it was (and the window
// out of date), so inputs and results always go together.
void Form::sheet_ends(const Control* actor, const Stop* stop) {
  if (!actor || !actor->options.calculates || !record_.sheet.recording()) return;
  // A calculation that ran and recorded nothing (it stopped at once) still
  // takes away what its run before recorded; a text typed as it was is none.
  if (actor->kind == Kind::Button || input_changed_) record_.sheet.drop_earlier();
  SheetDocument& d = record_.shown ? *record_.shown : record_.shown.emplace();
  d.calculated = true;
  d.stopped = stop != nullptr;
  d.stop = stop ? stop->sentence : std::string();
  d.unfinished = !stop && unfinished_;
  // What the person did up to this calculation, so it can be made again.
  d.steps.clear();
  for (const Step& s : journal_.steps()) d.steps.push_back(step_text(s));
  d.inputs.clear();
  d.results.clear();
  d.messages.clear();
  for (std::size_t i = record_.first_message; i < messages_.size(); ++i)
    d.messages.push_back(messages_[i].text);
  compose_deferred();
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const Control& c = controls_[i];
    // A result the person typed to recalculate from (a width chosen after
    // the press) is what that calculation started from: one of its inputs.
    const bool typed = &c == actor && c.options.result && c.kind == Kind::Text;
    if (listed_input(c) || typed) {
      const bool ticked = c.kind == Kind::Check || c.kind == Kind::Option;
      d.inputs.push_back({c.name, label_of(c.name), c.shown_symbol(), ticked ? "是" : c.text,
                          c.options.domain.unit.empty() ? c.options.unit : c.options.domain.unit,
                          c.options.domain});
    } else if ((currency_[i].in_sheet || (stop && currency_[i].earlier)) && c.options.result &&
               !c.options.report && c.visible && !c.text.empty() &&
               (c.kind == Kind::Text || c.kind == Kind::List)) {
      // The unit beside the field, else the one the sheet is told, else the
      // one a result the person may type is read in.
      const std::string& unit = !c.options.unit.empty()         ? c.options.unit
                                : !c.options.sheet_unit.empty() ? c.options.sheet_unit
                                                                : c.options.domain.unit;
      d.results.push_back({c.name, label_of(c.name), c.text, unit, !currency_[i].in_sheet});
    }
  }
}

SheetDocument Form::sheet_document(const Project& project) const {
  SheetDocument d = record_.shown ? *record_.shown : SheetDocument{};
  d.window = name();
  d.caption = caption();
  d.title = title();
  d.today = iso_day(today_);
  d.date_separator = today_.separator;
  d.project = project;
  d.current = current();
  d.lines = record_.sheet.lines();
  d.checks = record_.sheet.checks();
  // What the reads took note of comes first: the value a text was read as.
  d.notes.clear();
  for (const std::string& read : record_.reads) d.notes.push_back({read});
  const std::vector<SheetNote> notes = record_.sheet.notes();
  d.notes.insert(d.notes.end(), notes.begin(), notes.end());
  d.conclusion = conclusion_of(d);
  return d;
}

}  // namespace zh
