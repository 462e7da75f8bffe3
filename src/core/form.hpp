#pragma once
// The form model: a calculator window as plain data plus its event handlers.
// A person (through the Qt view), a test and a script (zhuheng-cli) all drive
// a form through type / pick / click and read the same control texts.

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/action.hpp"
#include "core/control.hpp"
#include "core/currency.hpp"
#include "core/declarations.hpp"
#include "core/deferred.hpp"
#include "core/journal.hpp"
#include "core/quantity_name.hpp"
#include "core/sheet_record.hpp"

namespace zh {

// The day a window counts as "today", with the system's date separator.
struct Today {
  int year = 2000, month = 1, day = 1;
  std::string separator = "/";
};

// A window's declarations (shared by its openings) and one opening of it:
// its controls' texts and states, the actions that change them, and what the
// form keeps of those actions (the journal, the results' currency, the sheet).
class Form : public Declarations {
 public:
  Form(std::string name, std::string caption, std::string title = {});
  ~Form() override;
  const std::vector<Control>& controls() const {
    if (deferred_.any()) compose_deferred();
    return controls_;
  }
  bool has(std::string_view name) const;
  const Control& control(std::string_view name) const;  // UsageError when unknown
  const std::string& text_of(std::string_view name) const { return control(name).text; }
  // Whether the results belong to the inputs on screen (Currency): all of
  // them, or one result or report view (other controls always are).
  bool current() const;
  bool current(std::string_view name) const;
  // The results out of date only because the last calculation, ended early
  // as the window's rules end it, did not write them: pressing again with
  // these inputs leaves them as they are.
  std::vector<std::string> left_from_earlier() const;
  // The results a calculation that stopped did not reach, still holding what
  // an earlier one wrote: out of date, while those it wrote are current.
  std::vector<std::string> earlier_results() const;
  // The name of the declared report view, or empty when the window has none.
  std::string report_view() const;
  // The calculation sheet of the last calculation. Lines are recorded only
  // while recording is on (the window shows a sheet, a script asked for one).
  void record_sheet(bool on) { record_.sheet.record(on); }
  const Sheet& sheet() const { return record_.sheet; }
  SheetDocument sheet_document(const Project& project = {}) const;

  // A number a window computes that none of its fields shows (the floor
  // loads stand only in the window's report), as a batch row holds it: its
  // symbol, its caption, and its text as the report writes it (empty until a
  // press has run to its end).
  struct ReportValue {
    std::string name, caption, text;
  };
  virtual std::vector<ReportValue> report_values() const { return {}; }
  // The symbols the window's two code editions (kEditionList) name
  // differently, so their lines can be set side by side.
  virtual std::vector<Renamed> renamed_symbols() const { return {}; }

  // The sentence a read of the numeric input would stop on with the text it
  // holds now (a text that is no number where it is read strictly, a number
  // outside its domain); nothing when the read would go through.
  std::optional<std::string> refusal(std::string_view name) const;
  // How a control is named in a sentence ("梯砼等级(C20~C40):" is "梯砼等级"),
  // and its text quoted, shortened when long.
  std::string label_of(std::string_view name) const;
  // What a numeric input holds now that is read, but worth a word to the
  // person: text the forgiving read ignores ("按 25 计算，忽略了“abc”"), a
  // value past the usual range. Nothing when there is none, or it is refused.
  std::optional<std::string> advice(std::string_view name) const;
  // The words of the last action's reads, one per input and kind: what
  // advice() says of the inputs it read, as it read them.
  using Notice = ActionNotice;
  const std::vector<Notice>& notices() const { return notices_; }

  void set_host(FormHost* host) { host_.to = host ? host : &HostLink::nobody(); }
  // The day the window counts as today, as it was opened.
  const Today& today() const { return today_; }
  // Runs the window's opening events; call once after the host is set.
  bool open(const Today& today);

  // What a person can do. Each returns false when the action stopped early
  // (see last_stop()); disabled or hidden controls ignore the request.
  bool type(std::string_view name, std::string_view text);
  bool pick(std::string_view name, int index);
  bool click(std::string_view name);

  // What the person did, as steps that bring a freshly opened window to this
  // state (Journal); clicks of buttons that computed and changed nothing
  // (save, print) are left out. The revision tells a host of unsaved changes.
  const std::vector<Step>& journal() const { return journal_.steps(); }
  std::size_t journal_revision() const { return journal_.revision(); }

  using Keeping = FormKeeping;
  void keep(Keeping what) { keeping_ = what; }

  // The calculate buttons whose last press ran to its end, in the order of
  // those presses: what produced the results now shown.
  const std::vector<std::string>& presses() const { return journal_.presses(); }
  // Presses those buttons again, in that order, as a person would after a
  // change of an input (the window's live recalculation); false when one
  // stopped. A further edit of the input replaces it and the presses in the
  // journal, so typing a number key by key keeps one edit and one round.
  bool repeat_presses();

  // The stop of the most recent action, cleared when an action runs to its end.
  const std::optional<Stop>& last_stop() const { return last_stop_; }

  // While a person is typing into a field, what each keystroke makes of it
  // may be only the start of what they mean ("1" of "160"): a guard that stops
  // on it empties nothing, and the results it did not reach stay, out of date.
  void typing(bool on) { typing_ = on; }
  // The typing has ended (the person left the field or pressed Enter): a
  // guard's stop that stands empties the results it kept for the typing.
  // True when something was emptied.
  bool typing_done();
  const std::vector<Message>& messages() const { return messages_; }
  bool closed() const { return closed_; }

 protected:
  // A copy has what the window has, shares its declarations and tells no
  // host: how a prepared window is opened (prepared()). Assigned another
  // opening of the same window, a window becomes what that one is, and
  // keeps telling its own host.
  Form(const Form&) = default;
  Form& operator=(const Form&) = default;

  // The handlers of a report's buttons: the host saves or prints the text
  // of the report view.
  static Handler saves(std::string report_view);
  static Handler prints(std::string report_view);

  // The window's opening events (the default does nothing).
  virtual void on_open(const Today&) {}

  // ---- code editions (kEditionList) --------------------------------------------
  // 1 while the edition in force is chosen, else 0 (the window's own rules).
  int edition() const;
  // The controls only the window's own rules use shown and those only the
  // edition in force uses hidden, or the other way round, as edition() says.
  void show_edition(std::initializer_list<std::string_view> own,
                    std::initializer_list<std::string_view> current);
  // A control shows its other caption and symbol, or its own again.
  void relabel(std::string_view name, bool other);
  // The grade list of the edition now chosen takes the grade its counterpart
  // in the other edition names, where it has it (`same` pairs an old grade's
  // name with the current one's, "II级" with "HRB335"): the member stays the
  // same member when the edition changes.
  void carry_grade(std::string_view own, std::string_view current,
                   std::span<const SameGrade> same = {});

  // Runs once at the end of every action a person makes, also one that
  // stopped, after the form has judged it (its results current or out of
  // date, its stop, its calculation sheet complete): where a window writes
  // what it composes only once per action (a report its handlers would
  // otherwise rebuild at every step, the sheet as text). It must leave
  // nothing pending; what it writes reaches its fields, and a stop there
  // changes nothing of the action's outcome.
  virtual void end_of_action() {}

  Sheet& sheet() { return record_.sheet; }
  // A numeric input read as strict() or lenient() would, standing in the
  // sheet as its declared symbol, with the text as typed.
  Q strict_q(std::string_view name) const;
  Q lenient_q(std::string_view name) const;

  // A value of a code's table (src/codes) for the grade the list `list`
  // names: the item picked, or the grade its opening text names while it
  // shows that text or one typed into it (index -1). The list's items are
  // the grades, or `grades` names them in the list's order with the row
  // `opening` for index -1. Recorded as the line `symbol` with the table's
  // source and the list's choice; nothing is composed while no sheet is
  // recorded.
  Q table_value(std::string_view symbol, const GradeColumn& column, std::string_view list,
                TableRead read = {});
  Q table_value(std::string_view symbol, const GradeColumn& column, std::string_view list,
                std::span<const std::string_view> grades, std::size_t opening, TableRead read = {});
  Q table_value(std::string_view symbol, const GradeColumn& column, std::string_view list,
                std::initializer_list<std::string_view> grades, std::size_t opening,
                TableRead read = {}) {
    return table_value(symbol, column, list, std::span(grades.begin(), grades.size()), opening,
                       read);
  }
  // The grade a list names, as table_value() reads it.
  std::string_view grade_of(std::string_view list) const;
  std::string_view grade_of(std::string_view list, std::span<const std::string_view> grades,
                            std::size_t opening) const;
  std::string_view grade_of(std::string_view list, std::initializer_list<std::string_view> grades,
                            std::size_t opening) const {
    return grade_of(list, std::span(grades.begin(), grades.size()), opening);
  }

  // Branches by a control's state: the state, and while a sheet is recorded
  // the condition of the next line worded from the control itself ("勾选
  // “梁面筋调幅”", "钢筋排列为“双排”"), so it cannot say another than the
  // one that decided.
  bool ticked(std::string_view name);  // a check box ticked, an option chosen
  int picked(std::string_view list);   // index(list)
  // "砼强度等级为“C25”": the choice a table value was taken by.
  std::string chosen(std::string_view list) const;

  // Reading fields inside a handler. strict() stops the action on a text that
  // is not one number; lenient() never fails but on a number past the double
  // range. index() reads a list by its item: the picked item, -1 while the
  // list shows its opening text (the table's default row); a typed text that
  // is no item stops the action, since no row belongs to it.
  double strict(std::string_view name) const;
  double lenient(std::string_view name) const;
  int index(std::string_view name) const;

  // Writing: a changed text runs the control's change handler at once, as the
  // toolkit does. A number is written by the number-to-text rule; a number
  // that is not finite is refused and stops the action.
  void write(std::string_view name, std::string_view text);
  void write(std::string_view name, const char* text) { write(name, std::string_view(text)); }
  void write(std::string_view name, const std::string& text) {
    write(name, std::string_view(text));
  }
  void write(std::string_view name, double value);
  void write(std::string_view name, float value);
  void write(std::string_view name, const Q& value) { write(name, value.v()); }
  // The number-to-text of a value that goes into `name` among other words
  // ("D" & d & "@" & s); a value that is not finite stops the action as write() does.
  std::string shown(std::string_view name, double value) const;
  std::string shown(std::string_view name, float value) const;
  std::string shown(std::string_view name, const Q& value) const { return shown(name, value.v()); }
  void show(std::string_view name) { set_visible(name, true); }
  void hide(std::string_view name) { set_visible(name, false); }
  void enable(std::string_view name) { set_enabled(name, true); }
  void disable(std::string_view name) { set_enabled(name, false); }
  void message(std::string text, std::string title);
  // The calculation ends here as the window's rules say (after a message that
  // ends the press, say): not an error, but the results it did not write stay
  // from the inputs before, so they are drawn out of date. Return from the
  // handler after calling it.
  void ends_unfinished() { unfinished_ = true; }
  // A word to the person about the running action, told as what a read took
  // note of is (the status line, the command line's notices, the sheet's 提示).
  void remark(std::string_view control, std::string sentence) const;

  // Stops the action when a divisor is zero or not finite, naming the input
  // that caused it and the quantity that came out zero ("…，钢筋直径 d 为零或
  // 超出范围，无法计算。"); an input the action read far outside the ordinary
  // instead, when `cause` holds an ordinary number or the divisor overflowed.
  void nonzero(double divisor, std::string_view cause, QuantityName quantity) const;
  // Stops the action when a quantity has overflowed, naming the inputs among
  // `inputs` it came from: those farthest outside the ordinary, too large or
  // too small (1e308 treads make the span overflow, not the landing beside
  // them; a width of 5e-324 the shear ratio, not the height). When none of
  // them is, an input the action read that is: "…，面积 超出数值范围，无法计算。".
  void in_range(double value, std::initializer_list<std::string_view> inputs,
                QuantityName quantity) const;
  void nonzero(const Q& divisor, std::string_view cause, QuantityName quantity) const {
    nonzero(divisor.v(), cause, quantity);
  }
  void in_range(const Q& value, std::initializer_list<std::string_view> inputs,
                QuantityName quantity) const {
    in_range(value.v(), inputs, quantity);
  }
  // Stops the action with a guard's sentence, naming the input to change.
  [[noreturn]] void stop(std::string_view cause, std::string sentence) const;
  // Stops on what the input `cause` holds: "按“梁宽度”的输入“-5”，" and `why`.
  [[noreturn]] void stop_by(std::string_view cause, std::string_view why) const;
  // The same for inputs that share the blame, `cause` the one marked:
  // "按“α”的输入“30”、“δ”的输入“15”，" and `why`.
  [[noreturn]] void stop_by(std::string_view cause, std::initializer_list<std::string_view> shared,
                            std::string_view why) const;
  // Stops on an input so small that `quantity` divided by it left the range
  // of numbers: "…过小，配筋率超出数值范围", a symbol set off ("q_min 超出…").
  [[noreturn]] void too_small(std::string_view cause, QuantityName quantity) const;
  // An input as sentences quote it, with what it holds: "“梁宽度”的输入“-5”".
  std::string said(std::string_view name) const;
  // How far an input's value lies outside the ordinary for it: past its
  // usual range (large), or below a millionth of it; a score of 1 at either
  // edge, 0 for an input left at 0.
  struct Extreme {
    std::string name;
    double score;
    bool large;
  };
  Extreme extreme(std::string_view name) const;
  // The inputs to blame among `inputs`: those at or past the edge of the
  // ordinary, the farthest first, or else the first as listed.
  std::vector<Extreme> blamed(const std::vector<std::string_view>& inputs) const;
  // "“梁宽度”的输入“1e300”过大、“直径”的输入“5e-324”过小".
  std::string said_extreme(const std::vector<Extreme>& inputs) const;
  // The numeric inputs the running action has read so far.
  std::vector<std::string_view> read_inputs() const;
  std::string quoted_text(std::string_view name) const;

  FormHost& host() { return *host_.to; }
  void close_window();

 private:
  Control& find(std::string_view name);
  const Control* lookup(std::string_view name) const;
  using Declarations::slot;
  std::size_t slot(const Control& c) const { return static_cast<std::size_t>(&c - &controls_[0]); }
  void add_control(const ControlDecl& decl) override;
  void set_visible(std::string_view name, bool visible);
  void set_enabled(std::string_view name, bool enabled);
  void changed(const Control& c) {
    ++changes_;
    host_.to->control_changed(c);
  }
  // An input's text, item or check state changed in the running action.
  void input_changed(std::size_t slot);
  // Runs one thing a person did to `actor` (none: the opening events).
  bool run(const Control* actor, ActionRef action);
  void run_handler(const Handler& handler);
  bool select_typed_item(Control& c);
  void finite(std::string_view name, double value) const;

  [[noreturn]] void refuse_read(std::string_view name, std::string sentence) const;
  struct Reading {
    double value = 0;
    std::string refusal;  // empty when the read goes through
    std::string advice;   // what the person is told of a read that goes through
  };
  Reading reading(std::string_view name, bool lenient) const;
  void take_note(std::string_view name, const Reading& r) const;
  mutable std::vector<Notice> notices_;
  bool foreign_text(const Control& c) const;
  void after_run(const Control* actor);
  void after_stop(const Control* actor, Stop& stop);
  // The slot of the calculation `actor` works on from, or npos.
  std::size_t base_of(const Control& actor) const {
    return actor.options.builds_on.empty() ? std::string_view::npos : slot(actor.options.builds_on);
  }
  void empty_results(const std::vector<std::size_t>& slots);
  std::string outcome_of_stop(bool emptied) const;
  std::string written_results() const;

  // Mutable: a text deferred (Keeping::texts) is composed by the reads.
  mutable std::vector<Control> controls_;
  std::vector<Message> messages_;
  std::optional<Stop> last_stop_;
  HostLink host_;  // whom the form tells what happens
  int depth_ = 0;
  int acting_ = 0;  // handlers are running: what they read is noted
  bool closed_ = false;
  // What the form notes of each control as actions run, by slot.
  mutable Currency currency_;
  struct Judged;                    // the opening as the currency judges it
  mutable DeferredTexts deferred_;  // Keeping::texts
  // Writes a number as a result's text, or defers its text (Keeping::texts).
  template <typename T>
  void write_number(std::string_view name, T value);
  // The text of a deferred number, composed now; for every control.
  void compose(std::size_t slot) const;
  void compose_deferred() const;
  // Whether a control holds text, composed or deferred.
  bool holds_text(std::size_t slot) const {
    return deferred_.waits(slot) || !controls_[slot].text.empty();
  }
  bool typing_ = false;  // see typing()
  // What a guard's stop kept for the typing: the results it would have
  // emptied, and the stop's sentence before what it says of them.
  std::vector<std::size_t> kept_for_typing_;
  std::string kept_sentence_;
  bool input_changed_ = false;  // the running action changed what a person put in
  bool unfinished_ = false;     // the running calculation ended before its results
  std::size_t changes_ = 0;     // controls changed by the running action
  std::size_t messages_before_ = 0;
  Journal journal_;
  SheetRecord record_;  // the sheet of the last calculation
  Today today_;
  Q table_line(std::string_view symbol, const GradeColumn& column, std::string_view list,
               std::string_view grade, const TableRead& read);
  void sheet_begins(const Control& actor);
  void sheet_ends(const Control* actor, const Stop* stop);
  Keeping keeping_;
};

// The window F as declared, made once per process: every opening of it is a
// copy of this one, controls, handlers and all, so none declares it anew.
// It lives as long as the program, which does not take it apart at exit.
template <typename F>
const F& prepared() {
  static const F* const window = new F;
  return *window;
}

}  // namespace zh
