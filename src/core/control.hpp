#pragma once
// A window's controls: what its declaration fixes for every opening of the
// window (ControlDecl), and what one opening holds of each (Control).

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/domain.hpp"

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

// What a control does when a person acts on it, given the opening it acts
// in. A window's handlers hold no opening of their own, so every opening of
// a window can be a copy of one prepared in advance (prepared()).
using Handler = std::function<void(Form&)>;

// What a control is and does, as its window declares it: fixed once the
// window is declared, and shared by every opening of the window. Only the
// declaring binds its handlers (Declared); an opening sees it const.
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
// below and never written through them, and what a person and the window's
// handlers change.
struct Control {
  explicit Control(const ControlDecl& d)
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
  const Handler& on_change;
  const Handler& on_click;
  // Whether it shows its other caption and symbol (Form::relabel).
  bool relabelled = false;

  // The caption and the sheet's symbol as the window shows them now.
  const std::string& shown_caption() const { return relabelled ? options.other_caption : caption; }
  const std::string& shown_symbol() const {
    return relabelled ? options.other_symbol : options.symbol;
  }
};

// An input is what a person sets: a field, list, check box, option or label,
// not a result, a report view, a button or a picture.
inline bool is_input(const Control& c) {
  return c.kind != Kind::Button && c.kind != Kind::Picture && !c.options.result &&
         !c.options.report;
}

// What a calculation computes: its results and the report view.
inline bool is_result(const Control& c) {
  return c.options.result || c.options.report;
}

// A result a stopped calculation empties when it had not reached it: a field
// or list, not the report view.
inline bool is_emptied_result(const Control& c) {
  return c.options.result && !c.options.report &&
         (c.kind == Kind::Text || c.kind == Kind::TextArea || c.kind == Kind::List);
}

// Whether the calculating control `actor` computes `result`: every result of
// the window, unless it names the ones it computes.
inline bool computes(const Control& actor, const Control& result) {
  const std::vector<std::string>& named = actor.options.computes;
  return named.empty() || std::find(named.begin(), named.end(), result.name) != named.end();
}

// The list of a window that computes to more than its own rules: item 0 the
// window's rules (also its opening text, or a text that is no item), item 1
// the code edition in force.
inline constexpr const char* kEditionList = "cmb_edition";

}  // namespace zh
