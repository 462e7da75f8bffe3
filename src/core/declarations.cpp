/*
 * Builds the one shared record of a window's frames and controls that its openings read. Each kind
 * of control has a method that only fills in a ControlDecl, and all of them end in declare(),
 * which checks it, stores it, indexes its name, lets the opening add its own Control and hands
 * back the two handlers for binding. Order matters: a control joins the frame declared last before
 * it, and its place in the sequence is its slot. Once the window has acted or a copy shares the
 * record, frame() and declare() throw.
 */
#include "core/declarations.hpp"

#include <stdexcept>

#include "core/action.hpp"

namespace zh {

// An empty title is kept as it is; title() then answers with the caption.
Declarations::Declarations(std::string name, std::string caption, std::string title)
    : shared_(std::make_shared<Shared>()) {
  shared_->window = std::move(name);
  shared_->caption = std::move(caption);
  shared_->title = std::move(title);
}

void Declarations::unknown(std::string_view name) const {
  throw UsageError("窗口 " + shared_->window + " 没有控件 " + std::string(name));
}

// The frame becomes the one that later controls join, until the next call: frame A, text x, frame
// B, text y puts x in A and y in B.
void Declarations::frame(std::string_view name, std::string_view caption, FrameOptions options) {
  if (declared()) throw std::logic_error("窗口 " + shared_->window + " 已声明完毕");
  shared_->frames.push_back({std::string(name), std::string(caption), std::move(options)});
}

// What every opening shares is written only while no opening shares it.
Declared Declarations::declare(ControlDecl d) {
  if (declared()) throw std::logic_error("窗口 " + shared_->window + " 已声明完毕");
  // Both checks come before anything is stored, so a refused declaration leaves the record as it
  // was.
  if (shared_->by_name.find(d.name) != NameTable::npos) throw UsageError("控件重复声明: " + d.name);
  // Replaces whatever frame the declaration carried; a control declared before the first frame
  // keeps an empty frame name.
  if (!shared_->frames.empty()) d.frame = shared_->frames.back().name;
  shared_->controls.push_back(std::move(d));
  ControlDecl& decl = shared_->controls.back();
  // Indexed from the stored declaration, not from d: the table views the name, and d has been
  // moved from.
  shared_->by_name.add(decl.name);
  // The handlers may still be empty here. The opening's Control refers to those of decl, so one
  // bound afterwards through the returned Declared is seen there too.
  add_control(decl);
  return {decl.on_change, decl.on_click};
}

Declared Declarations::text(std::string_view name, std::string_view label, std::string_view initial,
                            ControlOptions options) {
  return declare(ControlDecl{.name = std::string(name),
                             .kind = Kind::Text,
                             .caption = std::string(label),
                             .initial = std::string(initial),
                             .options = std::move(options)});
}

// Takes no caption, so sentences name the area by its `called` option or else by its name.
Declared Declarations::area(std::string_view name, std::string_view initial,
                            ControlOptions options) {
  return declare(ControlDecl{.name = std::string(name),
                             .kind = Kind::TextArea,
                             .initial = std::string(initial),
                             .options = std::move(options)});
}

Declared Declarations::list(std::string_view name, std::string_view label, std::string_view initial,
                            std::initializer_list<std::string_view> items, ControlOptions options) {
  // Copies the viewed items into strings of their own, then goes on through the overload below.
  return list(name, label, initial, std::vector<std::string>(items.begin(), items.end()),
              std::move(options));
}

// The initial text need not be one of the items, and even when it is, the control opens with index
// -1.
Declared Declarations::list(std::string_view name, std::string_view label, std::string_view initial,
                            const std::vector<std::string>& items, ControlOptions options) {
  return declare(ControlDecl{.name = std::string(name),
                             .kind = Kind::List,
                             .caption = std::string(label),
                             .initial = std::string(initial),
                             .items = items,
                             .options = std::move(options)});
}

Declared Declarations::check(std::string_view name, std::string_view caption, bool checked,
                             ControlOptions options) {
  return declare(ControlDecl{.name = std::string(name),
                             .kind = Kind::Check,
                             .caption = std::string(caption),
                             .checked = checked,
                             .options = std::move(options)});
}

Declared Declarations::option(std::string_view name, std::string_view group,
                              std::string_view caption, bool checked, ControlOptions options) {
  return declare(ControlDecl{.name = std::string(name),
                             .kind = Kind::Option,
                             .caption = std::string(caption),
                             .checked = checked,
                             .group = std::string(group),
                             .options = std::move(options)});
}

// The click handler comes with the declaration, so unlike the other kinds a button needs no
// binding through the returned Declared.
Declared Declarations::button(std::string_view name, std::string_view caption, Handler on_click,
                              ControlOptions options) {
  return declare(ControlDecl{.name = std::string(name),
                             .kind = Kind::Button,
                             .caption = std::string(caption),
                             .options = std::move(options),
                             .on_click = std::move(on_click)});
}

Declared Declarations::label(std::string_view name, std::string_view caption,
                             ControlOptions options) {
  return declare(ControlDecl{.name = std::string(name),
                             .kind = Kind::Label,
                             .caption = std::string(caption),
                             .options = std::move(options)});
}

Declared Declarations::picture(std::string_view name, ControlOptions options) {
  return declare(
      ControlDecl{.name = std::string(name), .kind = Kind::Picture, .options = std::move(options)});
}

}  // namespace zh
