#pragma once
// What a person's action at a window is and how it ends: the step as scripts
// write it, the stop that ends it early, the messages it shows, and the host
// that is told of it.

#include <stdexcept>
#include <string>
#include <string_view>

#include "core/control.hpp"

namespace zh {

struct Message {
  std::string title;
  std::string text;
};

// One step of a person at a window, written as scripts write it (core/step):
// NAME=TEXT types TEXT, NAME#K picks item K (from 0) of a list, NAME! clicks.
struct Step {
  enum class Op { Type, Pick, Click } op = Op::Click;
  std::string control;
  std::string text;  // Type: what is typed
  int index = 0;     // Pick: the item
};

// A word to the person about the input `control` that an action read.
struct ActionNotice {
  std::string control;
  std::string sentence;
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
struct FormKeeping {
  bool journal = true;
  bool texts = true;
};

// The host a form tells; a copy of a form starts telling nobody.
struct HostLink {
  static FormHost& nobody() {
    static FormHost none;  // does what a host without a person does
    return none;
  }
  HostLink() = default;
  HostLink(const HostLink&) {}
  HostLink& operator=(const HostLink&) { return *this; }
  FormHost* to = &nobody();
};

// What a form runs as a person's action, referred to rather than copied: a
// lambda over what it acts on, and nothing is allocated for it.
class ActionRef {
 public:
  template <typename F>
  ActionRef(const F& f)  // NOLINT: made from the lambda at every call
      : object_(&f), call_([](const void* o) { (*static_cast<const F*>(o))(); }) {}
  void operator()() const { call_(object_); }

 private:
  const void* object_;
  void (*call_)(const void*);
};

}  // namespace zh
