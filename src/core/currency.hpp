#pragma once
// Whether the results on screen belong to the inputs. A result depends on
// the inputs its calculation read (and, for a calculation that works on from
// another's values, the inputs that one read): a change of one of those makes
// it out of date, a change of any other input leaves it be. A calculation
// that stopped leaves those it did not reach from an earlier one.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/control.hpp"

namespace zh {

// Controls by slot, as a calculation's reads or an action's changes are: the
// first 256 (more than most windows have) held in place, any further ones in
// words of their own.
class SlotSet {
 public:
  void set(std::size_t slot) {
    const std::size_t word = slot / 64;
    if (word < kHeld) {
      held_[word] |= bit(slot);
      return;
    }
    if (word - kHeld >= more_.size()) more_.resize(word - kHeld + 1);
    more_[word - kHeld] |= bit(slot);
  }
  SlotSet& operator|=(const SlotSet& other);
  // The words of the slots, 64 a word; zero past the last one set.
  std::size_t words() const { return kHeld + more_.size(); }
  void add_word(std::size_t k, std::uint64_t w) {
    if (k < kHeld) {
      held_[k] |= w;
    } else if (w != 0) {
      if (k - kHeld >= more_.size()) more_.resize(k - kHeld + 1);
      more_[k - kHeld] |= w;
    }
  }
  std::uint64_t word(std::size_t k) const {
    return k < kHeld ? held_[k] : k - kHeld < more_.size() ? more_[k - kHeld] : 0;
  }
  static constexpr std::size_t kHeld = 4;

 private:
  static std::uint64_t bit(std::size_t slot) { return std::uint64_t{1} << (slot % 64); }
  std::array<std::uint64_t, kHeld> held_{};
  std::vector<std::uint64_t> more_;
};

class Currency {
 public:
  // What the currency reads of the opening it judges: its controls by slot,
  // and whether each holds a text (a number written may wait to be composed).
  class Opening {
   public:
    virtual std::span<const Control> judged() const = 0;
    virtual bool holds_text(std::size_t slot) const = 0;

   protected:
    ~Opening() = default;
  };

  // What it notes of each control as actions run.
  struct Mark {
    bool written = false;   // written during the running action
    bool read = false;      // read by the running action's handlers
    bool changed = false;   // an input whose state the running action changed
    bool stale = false;     // a result left from other inputs
    bool left = false;      // stale only because the last calculation's rules left it
    bool earlier = false;   // stale because a calculation that stopped did not reach it
    bool in_sheet = false;  // written by the calculation the sheet records
    bool depends = false;   // a result that depends on the inputs a calculation read
    bool has_run = false;   // a calculating control whose last run's reads are kept
  };

  // A control was declared: the next slot.
  void add() { marks_.emplace_back(); }
  Mark& operator[](std::size_t slot) { return marks_[slot]; }
  const Mark& operator[](std::size_t slot) const { return marks_[slot]; }
  // An action begins: it has written, read and changed nothing yet.
  void begin_action() {
    for (Mark& m : marks_) m.written = m.read = m.changed = false;
  }

  // True while every result belongs to the inputs on screen: no calculation
  // has stopped and no input has changed since the last one that ran to its end.
  bool current(const Opening& o) const;
  // The same for one result (or report view); other controls are always current.
  bool current(const Opening& o, std::size_t slot) const;
  // The results out of date only because the last calculation, ended early
  // as the window's rules end it, did not write them.
  std::vector<std::string> left_from_earlier(const Opening& o) const;
  // The results a calculation that stopped did not reach, still holding what
  // an earlier one wrote.
  std::vector<std::string> earlier_results(const Opening& o) const;
  // Some calculation has run to its end.
  bool calculated() const { return calculated_; }

  // The calculation `actor` (a slot) ran to its end, or ended early as the
  // window's rules end it (`unfinished`): what it computes is current and
  // depends on what it read. `base`: the slot of the calculation it works on
  // from, or npos.
  void ran(const Opening& o, std::size_t actor, std::size_t base, bool unfinished);
  // The calculation `actor` stopped: what it wrote belongs to the inputs,
  // what it did not reach is out of date, left from an earlier calculation.
  void stopped(const Opening& o, std::size_t actor, std::size_t base);
  // The results the action of `actor` did not compute (`computed`: it was
  // a calculation) go out of date when it changed an input they depend on.
  void mark_dependents(const Opening& o, std::size_t actor, bool computed);
  // What a stopped action writes once the form has judged it is its own.
  void rewritten() {
    for (Mark& m : marks_)
      if (m.written && m.earlier) m.stale = m.earlier = false;
  }
  // A result emptied shows nothing out of date.
  void emptied(std::size_t slot) { marks_[slot].stale = marks_[slot].earlier = false; }

 private:
  SlotSet reads_of(std::size_t base) const;
  void widen();
  std::uint64_t* set_of(std::size_t k) { return sets_.data() + k * words_; }
  const std::uint64_t* set_of(std::size_t k) const { return sets_.data() + k * words_; }
  void keep(std::size_t k, const SlotSet& reads);
  void depend(std::size_t slot, const SlotSet& reads);
  template <typename F>
  void each_computed(const Opening& o, std::size_t actor, F f);
  bool depends_on_any(std::size_t slot, const SlotSet& inputs) const;

  std::vector<Mark> marks_;
  // Sets of inputs, `words_` words each, for the `laid_out` slots: the
  // inputs each result depends on, by slot, and then the inputs each
  // calculating control's last run read. None until a calculation has run.
  std::size_t laid_out_ = 0, words_ = 0;
  std::vector<std::uint64_t> sets_;
  bool calculated_ = false;  // some calculation has run to its end
  bool stopped_ = false;     // the last calculation stopped before its end
};

}  // namespace zh
