#pragma once
// Whether the results on screen belong to the inputs. A result depends on
// the inputs its calculation read (and, for a calculation that works on from
// another's values, the inputs that one read): a change of one of those makes
// it out of date, a change of any other input leaves it be. A calculation
// that stopped leaves those it did not reach from an earlier one.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/control.hpp"

namespace zh {

// Controls by slot, as a calculation's reads or an action's changes are.
class SlotSet {
 public:
  void set(std::size_t slot) {
    if (slot / 64 >= words_.size()) words_.resize(slot / 64 + 1);
    words_[slot / 64] |= std::uint64_t{1} << (slot % 64);
  }
  bool test(std::size_t slot) const {
    return slot / 64 < words_.size() && (words_[slot / 64] >> (slot % 64) & 1) != 0;
  }
  bool none() const;
  void clear() { words_.clear(); }
  SlotSet& operator|=(const SlotSet& other);
  std::span<const std::uint64_t> words() const { return words_; }

 private:
  std::vector<std::uint64_t> words_;  // as many as the highest slot set needs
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
  void mark_results(const Opening& o, std::size_t actor, bool unfinished);
  void depend(std::size_t slot, const SlotSet& reads);
  bool depends_on_any(std::size_t slot, const SlotSet& inputs) const;

  std::vector<Mark> marks_;
  // The inputs each result depends on, `words_` words a result, by slot;
  // none until a calculation has run.
  std::size_t words_ = 0;
  std::vector<std::uint64_t> depends_;
  // A calculating control's last run: the inputs it read, by the control's
  // slot (none where it has not run).
  std::vector<std::optional<SlotSet>> last_reads_;
  SlotSet changed_;          // what the action changed, kept to spare its room
  bool calculated_ = false;  // some calculation has run to its end
  bool stopped_ = false;     // the last calculation stopped before its end
};

}  // namespace zh
