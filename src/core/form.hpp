#pragma once
// The form model: a calculator window as plain data plus its event handlers.
// A person (through the Qt view), a test and a script (zhuheng-cli) all drive
// a form through type / pick / click and read the same control texts.

#include <bitset>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/domain.hpp"
#include "core/names.hpp"
#include "core/quantity_name.hpp"
#include "core/sheet.hpp"

namespace zh {

enum class Kind { Text, TextArea, List, Check, Option, Button, Label, Picture };

// A frame groups controls on the window. Frames stand in columns; within a
// column they stack top to bottom in declaration order.
struct FrameOptions {
  int column = 0;     // 0 = left, 1 = right, …
  bool boxed = true;  // false: the controls stand without a frame border
  // A frame that stands inside another, below that one's own controls.
  std::string inside = {};
};

struct Frame {
  std::string name;
  std::string caption;
  FrameOptions options;
};

// Flags and extras of one control declaration; every caption, default and
// tooltip of a window is written here once.
struct ControlOptions {
  std::string unit;     // text after the field ("mm", "mm2")
  std::string tooltip;  // shown on the label and the field
  // How sentences name a control whose caption stands in a label of its own
  // ("钢板厚度"); empty: its caption, or else its name.
  std::string called;
  bool centred = false;   // text fields with centred text; labels centred on their row
  bool disabled = false;  // starts disabled
  bool hidden = false;    // starts hidden (and stays so unless the window shows it)
  bool same_row = false;  // stands on the row of the control declared before it
  // Stands where that control of its row stands: the two belong to different
  // code editions of the window, and one of them is shown at a time.
  std::string in_place_of = {};
  bool bold = false;     // labels: a heading
  bool warning = false;  // labels: a note in red
  bool link = false;     // labels: dark blue, underlined
  bool report = false;   // text areas: the window's calculation report view
  int lines = 0;         // text areas: rows of text the view makes room for
  // A result: it belongs to the inputs of the last calculation that ran to its
  // end, is drawn out of date when the inputs have changed since, and a
  // calculation that a guard stops empties it when it had not reached it.
  bool result = false;
  // Buttons, and fields or lists whose change recomputes at once: their action
  // is a calculation. When it runs to its end the results are current again.
  bool calculates = false;
  // A calculating control that computes only some of the results names them;
  // empty means every result of the window.
  std::vector<std::string> computes = {};
  // A calculating control that works on from the values another one's last
  // run left (a spacing typed after the press): what it computes depends on
  // the inputs that run read as well as on its own.
  std::string builds_on = {};
  // Fields, lists and text areas: room for this many characters (digits; a
  // Chinese character takes two) of their text, such as a result's longest
  // text of a realistic case; 0 for the view's own width.
  int chars = 0;
  // Numeric inputs: the values a real member can have, and how they are read.
  Domain domain = {};
  // The symbol the calculation sheet writes for the input ("b", "fc").
  std::string symbol = {};
  // The caption and symbol the control takes instead while its window
  // computes to the code edition in force (Form::relabel): "荷载准永久组合
  // 弯矩值(kN.m)" and "M_q" for a moment field captioned by the older rules.
  std::string other_caption = {};
  std::string other_symbol = {};
  // A result whose field has no unit beside it: the unit its number is in,
  // which the sheet writes after it ("mm2"; the window shows none).
  std::string sheet_unit = {};

  // These options, for a result whose number is in `unit` on the sheet.
  ControlOptions on_sheet_in(std::string in) const {
    ControlOptions o = *this;
    o.sheet_unit = std::move(in);
    return o;
  }
};

class Form;

// How a window reads a value of a code's table (Form::table_value).
struct TableRead {
  std::string_view unit = {};
  bool single = false;  // the window holds the value in single precision
};

// What a control does when a person acts on it, given the opening it acts
// in. A window's handlers hold no opening of their own, so every opening of
// a window can be a copy of one prepared in advance (prepared() below).
using Handler = std::function<void(Form&)>;

// What a control is and does, as its window declares it: fixed for the
// program's run, and shared by every opening of the window.
struct ControlDecl {
  std::string name;
  Kind kind = Kind::Text;
  std::string frame;               // name of the frame it stands in
  std::string caption;             // label of a field or list; caption of a button, label or check
  std::string initial;             // the text it opens with
  std::vector<std::string> items;  // lists
  bool checked = false;            // check boxes and option buttons: as they open
  std::string group;               // option buttons: the group they select within
  ControlOptions options;
  Handler on_change;  // fields and lists: their text changed
  Handler on_click;   // buttons, checks, options, labels; lists: an item picked
};

// A control of one opened window: its declaration, read through the names
// below, and what a person and the window's handlers change.
struct Control {
  // The handlers are set as the window declares the control.
  explicit Control(ControlDecl& d)
      : name(d.name),
        kind(d.kind),
        frame(d.frame),
        caption(d.caption),
        text(d.initial),
        initial(d.initial),
        items(d.items),
        checked(d.checked),
        group(d.group),
        enabled(!d.options.disabled),
        visible(!d.options.hidden),
        options(d.options),
        on_change(d.on_change),
        on_click(d.on_click) {}
  Control(const Control&) = default;
  // What a person and the handlers change, from the same control of
  // another opening of the window (one declared apart is no such control).
  Control& operator=(const Control& other) {
    if (&name != &other.name) declared_apart(other);
    text = other.text;
    index = other.index;
    checked = other.checked;
    enabled = other.enabled;
    visible = other.visible;
    return *this;
  }
  [[noreturn]] void declared_apart(const Control& other) const;

  const std::string& name;
  const Kind& kind;
  const std::string& frame;
  const std::string& caption;
  std::string text;  // fields, lists, text areas
  const std::string& initial;
  const std::vector<std::string>& items;
  int index = -1;        // lists: picked item, -1 when typed or at opening
  bool checked = false;  // check boxes and option buttons
  const std::string& group;
  bool enabled = true;
  bool visible = true;
  const ControlOptions& options;
  Handler& on_change;
  Handler& on_click;
  // Whether it shows its other caption and symbol (Form::relabel).
  bool relabelled = false;

  // The caption and the sheet's symbol as the window shows them now.
  const std::string& shown_caption() const { return relabelled ? options.other_caption : caption; }
  const std::string& shown_symbol() const {
    return relabelled ? options.other_symbol : options.symbol;
  }
};

namespace detail {
// The window a handler's lambda takes: W in [](W& w) { … }.
template <typename Call>
struct ActsOn;
template <typename Lambda, typename W>
struct ActsOn<void (Lambda::*)(W&) const> {
  using Window = W;
};
}  // namespace detail

// An input is what a person sets: a field, list, check box, option or label,
// not a result, a report view, a button or a picture.
inline bool is_input(const Control& c) {
  return c.kind != Kind::Button && c.kind != Kind::Picture && !c.options.result &&
         !c.options.report;
}

struct Message {
  std::string title;
  std::string text;
};

// The list of a window that computes to more than its own rules: item 0 the
// window's rules (also its opening text, or a text that is no item), item 1
// the code edition in force.
inline constexpr const char* kEditionList = "cmb_edition";

// One step of a person at a window, written as scripts write it (core/step):
// NAME=TEXT types TEXT, NAME#K picks item K (from 0) of a list, NAME! clicks.
struct Step {
  enum class Op { Type, Pick, Click } op = Op::Click;
  std::string control;
  std::string text;  // Type: what is typed
  int index = 0;     // Pick: the item
};

// Why the last user action stopped before its end: the control whose input it
// could not use, that control's text, and a sentence for the person.
struct Stop {
  // A read of a text that is not a number keeps what the action wrote before
  // it; a guard (a zero divisor, a refused input) also empties the results the
  // action had not reached, so no earlier value stands beside new ones.
  enum class Cause { Read, Guard };
  std::string control;
  std::string text;
  std::string sentence;
  Cause cause = Cause::Guard;
  // What the stop did to the results, said the same way whatever stopped it:
  // those written, and those emptied or left from an earlier calculation. A
  // guard's sentence ends with it; a read's leaves it to the view.
  std::string outcome = {};
  // The sentence and its outcome, as a person is told them.
  std::string told() const;
};

// Thrown inside a handler to stop the running action; the form catches it at
// the user-operation boundary and records it as a Stop.
struct StopAction : std::runtime_error {
  explicit StopAction(Stop s) : std::runtime_error(s.sentence), stop(std::move(s)) {}
  Stop stop;
};

// Thrown for requests no person could make: a control that does not exist, a
// list item out of range, an operation the control does not have.
struct UsageError : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};

// The day a window counts as "today", with the system's date separator.
struct Today {
  int year = 2000, month = 1, day = 1;
  std::string separator = "/";
};

// What the host of a form (the Qt view, the command line, a test) provides.
// Every call is synchronous; the defaults do what a host without a person
// does: messages are acknowledged, dialogs are cancelled.
class FormHost {
 public:
  virtual ~FormHost() = default;
  virtual void show_message(const Message&) {}
  virtual void control_changed(const Control&) {}
  // The argument names the report view control whose text is saved or printed.
  virtual void save_report(const std::string& /*report_view*/) {}
  virtual void print_report(const std::string& /*report_view*/) {}
  // False when the window stays open (the person kept it to save their case).
  virtual bool close_window() { return true; }
  // Whether this host reads or shows the text of control `name`: a window
  // may leave a text nobody reads uncomposed (a batch that asks for other
  // fields never reads the stair's report).
  virtual bool shows(std::string_view /*name*/) const { return true; }
};

class Form {
 public:
  // `title`: the calculator's name as the launcher shows it ("贴钢板加固"),
  // where it is not the caption.
  Form(std::string name, std::string caption, std::string title = {});
  virtual ~Form() = default;

  const std::string& name() const { return decls_->window; }
  const std::string& caption() const { return decls_->caption; }
  // The calculator's name as the launcher shows it: what its sheet is titled.
  const std::string& title() const {
    return decls_->title.empty() ? decls_->caption : decls_->title;
  }
  const std::vector<Frame>& frames() const { return decls_->frames; }
  const std::vector<Control>& controls() const {
    if (deferred_ > 0) compose_deferred();
    return controls_;
  }
  bool has(std::string_view name) const;
  const Control& control(std::string_view name) const;  // UsageError when unknown
  const std::string& text_of(std::string_view name) const { return control(name).text; }
  // True while every result belongs to the inputs on screen: no calculation
  // has stopped and no input has changed since the last one that ran to its end.
  bool current() const;
  // The same for one result (or report view); other controls are always current.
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
  void record_sheet(bool on) { sheet_.record(on); }
  const Sheet& sheet() const { return sheet_; }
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
  struct Notice {
    std::string control;
    std::string sentence;
  };
  const std::vector<Notice>& notices() const { return notices_; }

  void set_host(FormHost* host) { host_.to = host ? host : &OwnHost::nobody(); }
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
  // state: every type, pick and click that acted, in order, with consecutive
  // edits of one field merged into the last text. Clicks of buttons that
  // computed and changed nothing (save, print) are left out.
  const std::vector<Step>& journal() const { return journal_; }
  // Counts every change of the journal, so a host can tell unsaved changes.
  std::size_t journal_revision() const { return journal_revision_; }

  // What the form keeps of every action for a person at the window, beside
  // the texts it computes: the journal a case is saved from, and every
  // result's text as it is written, each change told to the host. A window
  // nobody sees and no case is saved from, such as a batch row, keeps
  // neither: its texts, messages and stops are the same, its journal stays
  // empty, and a number written into a result that no handler watches
  // becomes text only when something reads it (a batch reads a few of
  // them), the host not told of it; that only without a journal, which
  // tells a click that changed nothing by the texts it wrote. (Which results
  // are current is kept always: a stop says which are left from before.)
  struct Keeping {
    bool journal = true;
    bool texts = true;
  };
  void keep(Keeping what) { keeping_ = what; }

  // The calculate buttons whose last press ran to its end, in the order of
  // those presses: what produced the results now shown.
  const std::vector<std::string>& presses() const { return presses_; }
  // Presses those buttons again, in that order, as a person would after a
  // change of an input (the window's live recalculation); false when one
  // stopped. In the journal the presses follow the change, and a further edit
  // of the same input replaces both, so typing a number key by key keeps one
  // edit and one round of presses.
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

  // A handler of window W: one of its member functions, or a lambda that
  // takes the window ("[](Form_jg& w) { w.calculate(); }").
  template <typename W>
  static Handler on(void (W::*member)()) {
    return [member](Form& form) { (static_cast<W&>(form).*member)(); };
  }
  template <typename Lambda>
  static Handler on(Lambda act) {
    using W = typename detail::ActsOn<decltype(&Lambda::operator())>::Window;
    return [act = std::move(act)](Form& form) { act(static_cast<W&>(form)); };
  }

  // The handlers of a report's buttons: the host saves or prints the text
  // of the report view.
  static Handler saves(std::string report_view);
  static Handler prints(std::string report_view);

  // Declarations, in the order a person reads the window.
  void frame(std::string_view name, std::string_view caption, FrameOptions options = {});
  Control& text(std::string_view name, std::string_view label, std::string_view initial = "",
                ControlOptions options = {});
  Control& area(std::string_view name, std::string_view initial = "", ControlOptions options = {});
  Control& list(std::string_view name, std::string_view label, std::string_view initial,
                std::initializer_list<std::string_view> items, ControlOptions options = {});
  Control& list(std::string_view name, std::string_view label, std::string_view initial,
                const std::vector<std::string>& items, ControlOptions options = {});
  Control& check(std::string_view name, std::string_view caption, bool checked = false,
                 ControlOptions options = {});
  Control& option(std::string_view name, std::string_view group, std::string_view caption,
                  bool checked = false, ControlOptions options = {});
  Control& button(std::string_view name, std::string_view caption, Handler on_click,
                  ControlOptions options = {});
  Control& label(std::string_view name, std::string_view caption, ControlOptions options = {});
  Control& picture(std::string_view name, ControlOptions options = {});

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

  Sheet& sheet() { return sheet_; }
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
  std::size_t slot(std::string_view name) const {  // UsageError when unknown
    const std::size_t at = decls_->by_name.find(name);
    if (at == std::string_view::npos) unknown(name);
    return at;
  }
  [[noreturn]] void unknown(std::string_view name) const;
  // More controls than any window has: the room a window declares them in.
  static constexpr std::size_t kMostControls = 256;
  // The window's declarations: made as it is constructed, and shared by
  // its copies.
  struct Declarations {
    std::string window, caption, title;
    std::vector<Frame> frames;
    std::deque<ControlDecl> controls;  // a deque: controls refer to their declarations
    // By name, viewing the names of the declarations, which a deque never moves.
    NameTable<kMostControls> by_name;
  };
  Control& declared(ControlDecl d);
  void set_visible(std::string_view name, bool visible);
  void set_enabled(std::string_view name, bool enabled);
  void changed(const Control& c) {
    ++changes_;
    host_.to->control_changed(c);
  }
  // An input's text, item or check state changed in the running action.
  void input_changed(std::size_t slot);
  // What run() runs, referred to rather than copied: a person's action is
  // a lambda over what it acts on, and nothing is allocated for it.
  class Action {
   public:
    template <typename F>
    Action(const F& f)  // NOLINT: made from the lambda at every call
        : object_(&f), call_([](const void* o) { (*static_cast<const F*>(o))(); }) {}
    void operator()() const { call_(object_); }

   private:
    const void* object_;
    void (*call_)(const void*);
  };
  // Runs one thing a person did to `actor` (none: the opening events).
  bool run(const Control* actor, Action action);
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
  // The words of the reads of the calculation the sheet records.
  mutable std::vector<std::string> sheet_reads_;
  bool foreign_text(const Control& c) const;
  void after_run(const Control* actor);
  void after_stop(const Control* actor, Stop& stop);
  bool owned_by(const Control* actor, const Control& result) const;
  void note(Step step);
  void mark_results(const Control* actor, bool stale);
  void mark_stopped(const Control* actor);
  void empty_results(const std::vector<std::size_t>& slots);
  std::string outcome_of_stop(bool emptied) const;
  void mark_dependents(const Control* actor, bool computed);
  // Controls by slot, as a calculation's reads or an action's changes are.
  using Inputs = std::bitset<kMostControls>;
  Inputs reads_of(const Control& actor) const;
  std::string written_results() const;

  std::shared_ptr<Declarations> decls_;
  // Declarations hand out references, so while the window declares it
  // never grows past the room it was given (a copy has only its own room).
  // Mutable: a text deferred (Keeping::texts) is composed by the reads.
  mutable std::vector<Control> controls_;
  std::vector<Message> messages_;
  std::optional<Stop> last_stop_;
  // Whom the form tells what happens; a copy of a form starts telling nobody.
  struct OwnHost {
    static FormHost& nobody() {
      static FormHost none;  // does what a host without a person does
      return none;
    }
    OwnHost() = default;
    OwnHost(const OwnHost&) {}
    OwnHost& operator=(const OwnHost&) { return *this; }
    FormHost* to = &nobody();
  };
  OwnHost host_;
  int depth_ = 0;
  int acting_ = 0;  // handlers are running: what they read is noted
  bool closed_ = false;
  // What the form notes of each control as actions run, by slot.
  struct Track {
    bool written = false;   // written during the running action
    bool read = false;      // read by the running action's handlers
    bool changed = false;   // an input whose state the running action changed
    bool stale = false;     // a result left from other inputs
    bool left = false;      // stale only because the last calculation's rules left it
    bool earlier = false;   // stale because a calculation that stopped did not reach it
    bool in_sheet = false;  // written by the calculation the sheet records
    // A number written whose text is not composed yet, and whether it is
    // held in single precision.
    bool deferred = false;
    bool single = false;
    double value = 0;
    // A result: the inputs the calculation that wrote it read.
    bool has_depends = false;
    Inputs depends;
    void depends_on(const Inputs& reads) {
      has_depends = true;
      depends = reads;
    }
  };
  mutable std::vector<Track> track_;
  mutable std::size_t deferred_ = 0;  // controls whose text is deferred
  // Writes a number as a result's text, or defers its text (Keeping::texts).
  template <typename T>
  void write_number(std::string_view name, T value);
  // The text of a deferred number, composed now; for every control.
  void compose(std::size_t slot) const;
  void compose_deferred() const;
  // Whether a control holds text, composed or deferred.
  bool holds_text(std::size_t slot) const {
    return track_[slot].deferred || !controls_[slot].text.empty();
  }
  // A calculating control's last run: the inputs it read, by the control's
  // slot (none where it has not run).
  std::vector<std::optional<Inputs>> last_reads_;
  bool calculated_ = false;  // some calculation has run to its end
  bool stopped_ = false;     // the last calculation stopped before its end
  bool typing_ = false;      // see typing()
  // What a guard's stop kept for the typing: the results it would have
  // emptied, and the stop's sentence before what it says of them.
  std::vector<std::size_t> kept_for_typing_;
  std::string kept_sentence_;
  bool input_changed_ = false;  // the running action changed what a person put in
  bool unfinished_ = false;     // the running calculation ended before its results
  std::size_t changes_ = 0;     // controls changed by the running action
  std::size_t messages_before_ = 0;
  std::vector<Step> journal_;
  std::size_t journal_revision_ = 0;
  std::vector<std::string> presses_;
  // The sheet of the last calculation: its lines as recorded, and what the
  // window showed when it ended (inputs, the results it wrote, its stop).
  Sheet sheet_;
  // (none until a recorded calculation has ended: a window that records
  // no sheet copies nothing of it)
  std::optional<SheetDocument> sheet_state_;
  Today today_;
  Q table_line(std::string_view symbol, const GradeColumn& column, std::string_view list,
               std::string_view grade, const TableRead& read);
  std::size_t sheet_messages_ = 0;  // the first message of the last calculation
  void sheet_begins(const Control& actor);
  void sheet_ends(const Control* actor, const Stop* stop);
  Keeping keeping_;
  bool repeating_ = false;    // repeat_presses() is pressing
  std::size_t repeated_ = 0;  // the journal's last entries that repeat_presses() made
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
