#pragma once
// The form model: a calculator window as plain data plus its event handlers.
// A person (through the Qt view), a test and a script (zhuheng-cli) all drive
// a form through type / pick / click and read the same control texts.

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zh {

enum class Kind { Text, TextArea, List, Check, Option, Button, Label, Picture };

// A frame groups controls on the window. Frames stand in columns; within a
// column they stack top to bottom in declaration order.
struct FrameOptions {
  int column = 0;     // 0 = left, 1 = right, …
  bool boxed = true;  // false: the controls stand without a frame border
};

struct Frame {
  std::string name;
  std::string caption;
  FrameOptions options;
};

// Flags and extras of one control declaration; every caption, default and
// tooltip of a window is written here once.
struct ControlOptions {
  std::string unit;       // text after the field ("mm", "mm2")
  std::string tooltip;    // shown on the label and the field
  bool centred = false;   // text fields with centred text
  bool disabled = false;  // starts disabled
  bool hidden = false;    // starts hidden (and stays so unless the window shows it)
  bool same_row = false;  // stands on the row of the control declared before it
  bool bold = false;      // labels: a heading
  bool link = false;      // labels: dark blue, underlined
  bool report = false;    // text areas: the window's calculation report view
  int lines = 0;          // text areas: rows of text the view makes room for
};

struct Control {
  std::string name;
  Kind kind = Kind::Text;
  std::string frame;               // name of the frame it stands in
  std::string caption;             // label of a field or list; caption of a button, label or check
  std::string text;                // fields, lists, text areas
  std::vector<std::string> items;  // lists
  int index = -1;                  // lists: picked item, -1 when typed or at opening
  bool checked = false;            // check boxes and option buttons
  std::string group;               // option buttons: the group they select within
  bool enabled = true;
  bool visible = true;
  ControlOptions options;
  std::function<void()> on_change;  // fields and lists: their text changed
  std::function<void()> on_click;   // buttons, checks, options, labels; lists: an item picked
};

struct Message {
  std::string title;
  std::string text;
};

// Why the last user action stopped before its end: the control whose input it
// could not use, that control's text, and a sentence for the person.
struct Stop {
  std::string control;
  std::string text;
  std::string sentence;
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
  virtual void close_window() {}
};

class Form {
 public:
  Form(std::string name, std::string caption);
  virtual ~Form() = default;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& name() const { return name_; }
  const std::string& caption() const { return caption_; }
  const std::vector<Frame>& frames() const { return frames_; }
  const std::deque<Control>& controls() const { return controls_; }
  bool has(std::string_view name) const;
  const Control& control(std::string_view name) const;  // UsageError when unknown
  const std::string& text_of(std::string_view name) const { return control(name).text; }
  // The name of the declared report view, or empty when the window has none.
  std::string report_view() const;

  void set_host(FormHost* host) { host_ = host ? host : &no_host_; }
  // Runs the window's opening events; call once after the host is set.
  bool open(const Today& today);

  // What a person can do. Each returns false when the action stopped early
  // (see last_stop()); disabled or hidden controls ignore the request.
  bool type(std::string_view name, std::string_view text);
  bool pick(std::string_view name, int index);
  bool click(std::string_view name);

  // The stop of the most recent action, cleared when an action runs to its end.
  const std::optional<Stop>& last_stop() const { return last_stop_; }
  const std::vector<Message>& messages() const { return messages_; }
  bool closed() const { return closed_; }

 protected:
  // Declarations, in the order a person reads the window.
  void frame(std::string name, std::string caption, FrameOptions options = {});
  Control& text(std::string name, std::string label, std::string initial = "",
                ControlOptions options = {});
  Control& area(std::string name, std::string initial = "", ControlOptions options = {});
  Control& list(std::string name, std::string label, std::string initial,
                std::vector<std::string> items, ControlOptions options = {});
  Control& check(std::string name, std::string caption, bool checked = false,
                 ControlOptions options = {});
  Control& option(std::string name, std::string group, std::string caption, bool checked = false,
                  ControlOptions options = {});
  Control& button(std::string name, std::string caption, std::function<void()> on_click,
                  ControlOptions options = {});
  Control& label(std::string name, std::string caption, ControlOptions options = {});
  Control& picture(std::string name, ControlOptions options = {});

  // The window's opening events (the default does nothing).
  virtual void on_open(const Today&) {}

  // Reading fields inside a handler. strict() stops the action on a text that
  // is not one number; index() is a list's picked item, -1 when typed.
  double strict(std::string_view name) const;
  double lenient(std::string_view name) const;
  int index(std::string_view name) const { return control(name).index; }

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
  // The number-to-text of a value that goes into `name` among other words
  // ("D" & d & "@" & s); a value that is not finite stops the action as write() does.
  std::string shown(std::string_view name, double value) const;
  std::string shown(std::string_view name, float value) const;
  void show(std::string_view name) { set_visible(name, true); }
  void hide(std::string_view name) { set_visible(name, false); }
  void enable(std::string_view name) { set_enabled(name, true); }
  void disable(std::string_view name) { set_enabled(name, false); }
  void message(std::string text, std::string title);

  // Stops the action when a divisor is zero or not finite, naming the input
  // that caused it and the quantity that came out zero ("钢筋直径 d").
  void nonzero(double divisor, std::string_view cause, std::string_view quantity = "除数") const;
  [[noreturn]] void stop(std::string_view cause, std::string sentence) const;

  FormHost& host() { return *host_; }
  void close_window();

 private:
  Control& find(std::string_view name);
  Control& declare(Control c);
  void set_visible(std::string_view name, bool visible);
  void set_enabled(std::string_view name, bool enabled);
  void changed(const Control& c) { host_->control_changed(c); }
  bool run(const std::function<void()>& action);
  void run_handler(const std::function<void()>& handler);
  std::string label_of(const Control& c) const;
  void finite(std::string_view name, double value) const;

  std::string name_, caption_;
  std::vector<Frame> frames_;
  std::deque<Control> controls_;  // a deque: declarations hand out references
  std::vector<Message> messages_;
  std::optional<Stop> last_stop_;
  FormHost no_host_;
  FormHost* host_ = &no_host_;
  int depth_ = 0;
  bool closed_ = false;
};

}  // namespace zh
