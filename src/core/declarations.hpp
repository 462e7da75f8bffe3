#pragma once
// What a window declares: its frames and controls, in the order a person
// reads them, with their captions, defaults, flags and handlers. A window
// declares them while it is constructed; they are shared by every opening
// of it (each a copy of the window as declared, prepared()) and fixed from
// the moment openings share them or the window first acts.

#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/control.hpp"
#include "core/names.hpp"

namespace zh {

// A control its window is declaring: where its handlers are bound, and the
// only place they can be ("check(…).on_click = on(…)"). It cannot be kept
// past the declaration, and an opening sees the handlers through its const
// Control, so no handler can rebind one.
class Declared {
 public:
  Declared(const Declared&) = delete;
  Declared& operator=(const Declared&) = delete;
  Handler& on_change;
  Handler& on_click;

 private:
  friend class Declarations;
  Declared(Handler& change, Handler& click) : on_change(change), on_click(click) {}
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

class Declarations {
 public:
  virtual ~Declarations() = default;

  const std::string& name() const { return shared_->window; }
  const std::string& caption() const { return shared_->caption; }
  // The calculator's name as the launcher shows it: what its sheet is titled.
  const std::string& title() const {
    return shared_->title.empty() ? shared_->caption : shared_->title;
  }
  const std::vector<Frame>& frames() const { return shared_->frames; }
  // Whether the declarations are fixed: the window has acted, or another
  // opening shares them.
  bool declared() const { return sealed_ || shared_.use_count() > 1; }

 protected:
  // `title`: the calculator's name as the launcher shows it ("贴钢板加固"),
  // where it is not the caption.
  Declarations(std::string name, std::string caption, std::string title);
  // A copy shares the declarations.
  Declarations(const Declarations&) = default;
  Declarations& operator=(const Declarations&) = default;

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

  // Declarations, in the order a person reads the window; one made once
  // the window is declared() is a logic_error.
  void frame(std::string_view name, std::string_view caption, FrameOptions options = {});
  Declared text(std::string_view name, std::string_view label, std::string_view initial = "",
                ControlOptions options = {});
  Declared area(std::string_view name, std::string_view initial = "", ControlOptions options = {});
  Declared list(std::string_view name, std::string_view label, std::string_view initial,
                std::initializer_list<std::string_view> items, ControlOptions options = {});
  Declared list(std::string_view name, std::string_view label, std::string_view initial,
                const std::vector<std::string>& items, ControlOptions options = {});
  Declared check(std::string_view name, std::string_view caption, bool checked = false,
                 ControlOptions options = {});
  Declared option(std::string_view name, std::string_view group, std::string_view caption,
                  bool checked = false, ControlOptions options = {});
  Declared button(std::string_view name, std::string_view caption, Handler on_click,
                  ControlOptions options = {});
  Declared label(std::string_view name, std::string_view caption, ControlOptions options = {});
  Declared picture(std::string_view name, ControlOptions options = {});

  // The slot of a control by name, in the order declared: npos when none,
  // or a UsageError.
  std::size_t find_slot(std::string_view name) const { return shared_->by_name.find(name); }
  std::size_t slot(std::string_view name) const {
    const std::size_t at = find_slot(name);
    if (at == NameTable::npos) unknown(name);
    return at;
  }
  [[noreturn]] void unknown(std::string_view name) const;
  // The window has acted: it is declared.
  void seal() { sealed_ = true; }

 private:
  // An opening adds its own control of each control declared.
  virtual void add_control(const ControlDecl& decl) = 0;
  Declared declare(ControlDecl d);

  struct Shared {
    std::string window, caption, title;
    std::vector<Frame> frames;
    std::deque<ControlDecl> controls;  // a deque: controls refer to their declarations
    // By name, viewing the names of the declarations, which a deque never moves.
    NameTable by_name;
  };
  std::shared_ptr<Shared> shared_;
  bool sealed_ = false;
};

}  // namespace zh
