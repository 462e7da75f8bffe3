/*
 * Computes one member twice, once under each edition of the window's list, and pairs the two
 * calculation sheets. compare_editions replays the same steps on a fresh form for each edition
 * through run_in, then hands both sheets to paired_checks, paired_lines and paired_by_name, the
 * older one first. Symbols of the older sheet pass through renamed before they are matched, so the
 * window's renames decide which lines and checks belong together. change_text words the difference
 * within a pair.
 */
#include "core/edition_compare.hpp"

#include <algorithm>
#include <cmath>

#include "core/numeric.hpp"

namespace zh {
namespace {

int edition_of(const Form& f) {
  return f.control(kEditionList).index == 1 ? 1 : 0;
}

bool usable(const Form& f, const std::string& name) {
  const Control& c = f.control(name);
  return c.enabled && c.visible;
}

void apply(Form& f, const Step& s) {
  switch (s.op) {
    case Step::Op::Type:
      f.type(s.control, s.text);
      break;
    case Step::Op::Pick:
      f.pick(s.control, s.index);
      break;
    case Step::Op::Click:
      f.click(s.control);
      break;
  }
}

// The steps applied as the member is computed under `edition`: every
// calculation in it, every input where the window shows it.
EditionSide run_in(const std::function<std::unique_ptr<Form>()>& make,
                   const std::vector<Step>& steps, const Today& today, int edition) {
  std::unique_ptr<Form> form = make();
  form->record_sheet(true);
  form->open(today);
  const auto switch_to = [&](int e) {
    if (edition_of(*form) != e) form->pick(kEditionList, e);
  };
  EditionSide side;
  side.edition = form->control(kEditionList).items[static_cast<std::size_t>(edition)];
  // A step may close the form, and the steps after it are then neither applied nor listed as
  // ignored.
  for (std::size_t i = 0; i < steps.size() && !form->closed(); ++i) {
    const Step& s = steps[i];
    // run_in chooses the edition itself; a pick taken from the steps could put both sides in the
    // same one.
    if (s.control == kEditionList) continue;
    // A calculation has to run in the edition compared. An input is set where the form stands, and
    // the other edition is tried when its control is hidden or disabled there. The form then stays
    // in that edition until a later step or the end moves it.
    if (form->control(s.control).options.calculates)
      switch_to(edition);
    else if (!usable(*form, s.control))
      switch_to(1 - edition_of(*form));
    // The step still cannot be applied, so it is recorded by its place counted from 1, in which
    // the skipped edition picks count too, and the form goes back to the edition compared.
    if (!usable(*form, s.control)) {
      side.ignored.push_back("第 " + std::to_string(i + 1) + " 步（" + s.control + "）");
      switch_to(edition);
      continue;
    }
    apply(*form, s);
  }
  // The last input may have left the form in the other edition, and the sheet must be that of the
  // one compared.
  if (!form->closed()) switch_to(edition);
  side.sheet = form->sheet_document();
  return side;
}

// ---- pairing the two sheets -----------------------------------------------------

// A character that belongs to a symbol: letters (Greek, Chinese), digits, _ and
// the prime; a comma only within one ("f_cu,k"). Operators and brackets end it.
bool symbol_char(std::string_view s, std::size_t at) {
  // UTF-8 bytes above 0x7F are negative where char is signed, and isalnum is undefined for such
  // values, hence the cast.
  const auto c = static_cast<unsigned char>(s[at]);
  if (c < 0x80) {
    if (c == ',') return at + 1 < s.size() && s[at + 1] != ' ';
    return std::isalnum(c) != 0 || c == '_' || c == '\'';
  }
  // `at` must be the first byte of a character, since the operators are matched as whole UTF-8
  // sequences. Callers that look backwards therefore go through char_start, which steps back over
  // continuation bytes.
  for (const std::string_view op :
       {"−", "×", "·", "√", "²", "³", "⁴", "≤", "≥", "（", "）", "，", "："})
    if (s.substr(at, op.size()) == op) return false;
  return true;
}

std::size_t char_start(std::string_view s, std::size_t at) {
  while (at > 0 && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) --at;
  return at;
}

// Whether `formula` names the symbol (as a whole, not a part of a longer one).
bool mentions(std::string_view formula, std::string_view symbol) {
  // Searching on from at + 1 finds a whole symbol after a partial one: in "f_yk + f_y", f_y is
  // turned down at 0, where k follows, and accepted at 7.
  for (std::size_t at = formula.find(symbol); at != std::string_view::npos;
       at = formula.find(symbol, at + 1)) {
    const bool starts = at == 0 || !symbol_char(formula, char_start(formula, at - 1));
    const std::size_t end = at + symbol.size();
    if (starts && (end >= formula.size() || !symbol_char(formula, end))) return true;
  }
  return false;
}

// An older sheet's text in the later edition's symbols.
std::string renamed(const std::string& text, const std::vector<Renamed>& renames) {
  std::string out = text;
  // Each rename works on the result of the one before, so the order of the list matters when a new
  // symbol is also a later old one.
  for (const Renamed& r : renames) {
    std::string next;
    for (std::size_t at = 0; at < out.size();) {
      const std::size_t end = at + r.old_symbol.size();
      // An old symbol σ_s leaves σ_ss alone, because the character after the match still belongs
      // to a symbol.
      const bool whole = out.compare(at, r.old_symbol.size(), r.old_symbol) == 0 &&
                         (at == 0 || !symbol_char(out, char_start(out, at - 1))) &&
                         (end >= out.size() || !symbol_char(out, end));
      if (whole) {
        next += r.new_symbol;
        at = end;
      } else {
        next += out[at++];
      }
    }
    out = std::move(next);
  }
  return out;
}

std::string line_value(const SheetLine& l) {
  return sheet_number(l.result) + (l.unit.empty() ? "" : " " + l.unit);
}

ComparedValue line_pair(const SheetLine* a, const SheetLine* b) {
  ComparedValue v;
  if (a) {
    v.old_label = a->symbol;
    v.old_text = line_value(*a);
    v.old_value = a->result;
    v.old_source = a->source;
    v.note = a->note;
  }
  if (b) {
    v.new_label = b->symbol;
    v.new_text = line_value(*b);
    v.new_value = b->result;
    v.new_source = b->source;
    v.note = b->note;
  }
  // A missing side counts as a change. The results are compared as exact doubles, so a difference
  // too small to show in the text still counts.
  v.changed = !a || !b || a->result != b->result;
  return v;
}

// The lines in the order both sheets compute them: each of the later
// edition's with its partner, the older one's without a partner where they
// stand among them.
std::vector<ComparedValue> paired_lines(const SheetDocument& old_sheet,
                                        const SheetDocument& new_sheet,
                                        const std::vector<Renamed>& renames) {
  const std::vector<SheetLine>& a = old_sheet.lines;
  const std::vector<SheetLine>& b = new_sheet.lines;
  std::vector<bool> taken(a.size(), false);
  std::vector<ComparedValue> out;
  std::size_t next = 0;  // the first older line not yet written
  const auto older_until = [&](std::size_t end) {
    for (; next < end; ++next)
      if (!taken[next]) out.push_back(line_pair(&a[next], nullptr));
  };
  for (const SheetLine& line : b) {
    std::size_t partner = a.size();
    // The first free match wins, so a symbol that stands twice in both sheets pairs first with
    // first and second with second.
    for (std::size_t i = 0; i < a.size() && partner == a.size(); ++i)
      if (!taken[i] && renamed(a[i].symbol, renames) == line.symbol) partner = i;
    if (partner == a.size()) {
      out.push_back(line_pair(nullptr, &line));
      continue;
    }
    taken[partner] = true;
    // With older lines a, b, c and later ones a, c, this writes the pair of a, then b alone, then
    // the pair of c.
    if (partner >= next) older_until(partner);
    out.push_back(line_pair(&a[partner], &line));
  }
  older_until(a.size());
  // Where a changed line's own formula is the same in both, its change comes
  // from the changed lines it is computed from.
  std::vector<std::string> changed;
  for (ComparedValue& v : out) {
    if (v.changed && v.old_text && v.new_text) {
      for (const std::string& symbol : changed) {
        const auto formula = std::find_if(
            b.begin(), b.end(), [&](const SheetLine& l) { return l.symbol == v.new_label; });
        if (formula != b.end() && mentions(formula->formula, symbol)) v.because.push_back(symbol);
      }
    }
    // A line is added after its own turn, so causes are sought among the lines written above it. A
    // line that only the older sheet has is left out, as the formulas searched are the later
    // edition's.
    if (v.changed && v.new_text) changed.push_back(v.new_label);
  }
  return out;
}

std::vector<ComparedCheck> paired_checks(const SheetDocument& old_sheet,
                                         const SheetDocument& new_sheet,
                                         const std::vector<Renamed>& renames) {
  const std::vector<SheetCheck>& a = old_sheet.checks;
  std::vector<bool> taken(a.size(), false);
  std::vector<ComparedCheck> both, alone;
  for (const SheetCheck& c : new_sheet.checks) {
    // Of the older checks of the same comparison, the one with the same limit.
    std::size_t partner = a.size();
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (taken[i] || renamed(a[i].what, renames) != c.what) continue;
      // The first match is kept as a fallback, and one with the same limit replaces it: for a new
      // limit of 0.2, older limits of 0.3 and 0.2 give the second.
      if (partner == a.size() || a[i].limit == c.limit) partner = i;
    }
    if (partner == a.size()) {
      alone.push_back({std::nullopt, c});
      continue;
    }
    taken[partner] = true;
    both.push_back({a[partner], c});
  }
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!taken[i]) alone.push_back({a[i], std::nullopt});
  // The stable partition keeps the later sheet's order within the flipped checks and within the
  // others. Checks without a partner cannot flip, so adding them afterwards leaves the flipped
  // ones in front.
  std::stable_partition(both.begin(), both.end(),
                        [](const ComparedCheck& c) { return c.flipped(); });
  both.insert(both.end(), alone.begin(), alone.end());
  return both;
}

std::optional<double> plain_number(const std::string& text) {
  return zh::strict(text);
}

template <typename Entry, typename Text>
std::vector<ComparedValue> paired_by_name(const std::vector<Entry>& a, const std::vector<Entry>& b,
                                          Text text) {
  std::vector<ComparedValue> out;
  const auto find = [](const std::vector<Entry>& in, const std::string& name) {
    const auto at =
        std::find_if(in.begin(), in.end(), [&](const Entry& e) { return e.name == name; });
    return at == in.end() ? nullptr : &*at;
  };
  const auto add = [&](const Entry* x, const Entry* y) {
    ComparedValue v;
    v.name = (x ? x : y)->name;
    if (x) {
      v.old_label = x->caption;
      v.old_text = text(*x);
      v.old_value = plain_number(x->text);
    }
    if (y) {
      v.new_label = y->caption;
      v.new_text = text(*y);
      v.new_value = plain_number(y->text);
    }
    v.changed = !x || !y || x->text != y->text;
    out.push_back(std::move(v));
  };
  // A control of one edition stands in the place of another's of the same
  // caption (the concrete grades of each): the two are one input.
  const auto counterpart = [&](const std::vector<Entry>& in, const std::vector<Entry>& other,
                               const Entry& e) -> const Entry* {
    if (const Entry* same = find(in, e.name)) return same;
    const auto at = std::find_if(in.begin(), in.end(), [&](const Entry& x) {
      // An entry whose name the other side also has is left for its namesake, so a shared caption
      // cannot take it away.
      return x.caption == e.caption && !find(other, x.name);
    });
    return at == in.end() ? nullptr : &*at;
  };
  std::vector<const Entry*> paired;
  for (const Entry& x : a) {
    const Entry* y = counterpart(b, a, x);
    if (y) paired.push_back(y);
    add(&x, y);
  }
  for (const Entry& y : b)
    if (std::find(paired.begin(), paired.end(), &y) == paired.end()) add(nullptr, &y);
  return out;
}

}  // namespace

EditionComparison compare_editions(const std::function<std::unique_ptr<Form>()>& make,
                                   const std::vector<Step>& steps, const Today& today,
                                   const Project& project) {
  std::unique_ptr<Form> probe = make();
  if (!probe->has(kEditionList))
    throw UsageError("窗口 " + probe->name() + " 只按一种规范计算，没有两版可以对比");
  EditionComparison c;
  c.window = probe->name();
  c.caption = probe->caption();
  c.project = project;
  c.old_side = run_in(make, steps, today, 0);
  c.new_side = run_in(make, steps, today, 1);
  c.old_side.sheet.project = c.new_side.sheet.project = project;
  c.today = c.new_side.sheet.today;
  // The probe is never opened and runs no step, so a window must know its renames without a
  // calculation.
  const std::vector<Renamed> renames = probe->renamed_symbols();
  const SheetDocument& a = c.old_side.sheet;
  const SheetDocument& b = c.new_side.sheet;
  c.checks = paired_checks(a, b, renames);
  c.lines = paired_lines(a, b, renames);
  const auto with_unit = [](const auto& e) {
    return e.unit.empty() ? e.text : e.text + " " + e.unit;
  };
  c.results = paired_by_name(a.results, b.results, with_unit);
  c.inputs = paired_by_name(a.inputs, b.inputs, with_unit);
  return c;
}

std::string change_text(const ComparedValue& v) {
  if (!v.old_value || !v.new_value) return {};
  if (!v.changed || *v.old_value == *v.new_value) return "不变";
  const double delta = *v.new_value - *v.old_value;
  std::string out = (delta > 0 ? "+" : "") + sheet_number(delta);
  // Dividing by the old magnitude gives the percentage the sign of the change: from -10 to -5 is
  // +5 and +50 %. An old value of 0, or one so small that the quotient overflows, gets no
  // percentage.
  if (*v.old_value != 0 && std::isfinite(delta / *v.old_value))
    out += "（" + std::string(delta > 0 ? "+" : "") +
           sheet_number(100 * delta / std::abs(*v.old_value)) + " %）";
  return out;
}

}  // namespace zh
