#include "core/currency.hpp"

#include <algorithm>

namespace zh {

SlotSet& SlotSet::operator|=(const SlotSet& other) {
  for (std::size_t k = 0; k < kHeld; ++k) held_[k] |= other.held_[k];
  if (other.more_.size() > more_.size()) more_.resize(other.more_.size());
  for (std::size_t k = 0; k < other.more_.size(); ++k) more_[k] |= other.more_[k];
  return *this;
}

// An empty result shows nothing out of date; a report view always shows something.
bool Currency::current(const Opening& o) const {
  if (stopped_) return false;
  const std::span<const Control> controls = o.judged();
  for (std::size_t i = 0; i < marks_.size(); ++i)
    if (marks_[i].stale && (controls[i].options.report || o.holds_text(i))) return false;
  return true;
}

bool Currency::current(const Opening& o, std::size_t slot) const {
  return !marks_[slot].stale || (!o.judged()[slot].options.report && !o.holds_text(slot));
}

std::vector<std::string> Currency::left_from_earlier(const Opening& o) const {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < marks_.size(); ++i)
    if (marks_[i].stale && marks_[i].left) names.push_back(o.judged()[i].name);
  return names;
}

std::vector<std::string> Currency::earlier_results(const Opening& o) const {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < marks_.size(); ++i)
    if (marks_[i].stale && marks_[i].earlier && !current(o, i)) names.push_back(o.judged()[i].name);
  return names;
}

// What the running action read, and what the run it works on from read.
SlotSet Currency::reads_of(std::size_t base) const {
  SlotSet reads;
  for (std::size_t i = 0; i < marks_.size(); ++i)
    if (marks_[i].read) reads.set(i);
  if (base < marks_.size() && marks_[base].has_run)
    for (std::size_t k = 0; k < words_; ++k) reads.add_word(k, set_of(laid_out_ + base)[k]);
  return reads;
}

// Room for the sets, as wide as the window: made at its first calculation,
// and laid out anew for controls declared since.
void Currency::widen() {
  const std::size_t n = marks_.size(), words = (n + 63) / 64;
  if (laid_out_ == n) return;
  if (laid_out_ == 0) {  // in the room an opening this one was assigned from had
    sets_.assign(2 * n * words, 0);
  } else {
    std::vector<std::uint64_t> wider(2 * n * words);
    for (std::size_t i = 0; i < laid_out_; ++i) {
      std::copy_n(set_of(i), words_, wider.begin() + i * words);
      std::copy_n(set_of(laid_out_ + i), words_, wider.begin() + (n + i) * words);
    }
    sets_ = std::move(wider);
  }
  laid_out_ = n;
  words_ = words;
}

void Currency::keep(std::size_t k, const SlotSet& reads) {
  std::uint64_t* at = set_of(k);
  for (std::size_t w = 0; w < words_; ++w) at[w] = reads.word(w);
}

bool Currency::depends_on_any(std::size_t slot, const SlotSet& inputs) const {
  const std::uint64_t* at = set_of(slot);
  for (std::size_t k = 0; k < words_; ++k)
    if ((at[k] & inputs.word(k)) != 0) return true;
  return false;
}

// What `actor` computes: every result and the report view, or the results it
// names; `f(slot, control, mark)` for each.
template <typename F>
void Currency::each_computed(const Opening& o, std::size_t actor, F f) {
  const std::span<const Control> controls = o.judged();
  for (std::size_t i = 0; i < marks_.size(); ++i) {
    const Control& c = controls[i];
    if (is_result(c) && (c.options.report || computes(controls[actor], c))) f(i, c, marks_[i]);
  }
}

void Currency::depend(std::size_t slot, const SlotSet& reads) {
  keep(slot, reads);
  marks_[slot].depends = true;
}

// A calculation that ran to its end makes what it computes current and notes
// what it read; one that ended unfinished makes current only what it wrote,
// and leaves the rest as they were (an empty one has nothing out of date).
void Currency::ran(const Opening& o, std::size_t actor, std::size_t base, bool unfinished) {
  const SlotSet reads = reads_of(base);
  widen();
  each_computed(o, actor, [&](std::size_t i, const Control&, Mark& m) {
    m.earlier = false;
    m.stale = unfinished && !m.written && o.holds_text(i);
    m.left = m.stale;
    depend(i, reads);
  });
  keep(laid_out_ + actor, reads);
  marks_[actor].has_run = true;
  calculated_ = calculated_ || !unfinished;
  stopped_ = false;
}

void Currency::stopped(const Opening& o, std::size_t actor, std::size_t base) {
  const SlotSet reads = reads_of(base);
  widen();
  each_computed(o, actor, [&](std::size_t i, const Control& c, Mark& m) {
    m.left = false;
    // A result typed over (a thickness) is what the person put in.
    m.earlier = m.stale = i != actor && !m.written && (c.options.report || o.holds_text(i));
    if (m.written) depend(i, reads);
  });
  stopped_ = true;
}

void Currency::mark_dependents(const Opening& o, std::size_t actor, bool computed) {
  if (!calculated_) return;
  SlotSet changed;
  bool any = false;
  for (std::size_t k = 0; k < marks_.size(); ++k)
    if (marks_[k].changed) {
      changed.set(k);
      any = true;
    }
  if (!any) return;
  const std::span<const Control> controls = o.judged();
  for (std::size_t i = 0; i < marks_.size(); ++i) {
    const Control& c = controls[i];
    if (!is_result(c) || (computed && computes(controls[actor], c))) continue;
    Mark& m = marks_[i];
    if (!m.depends || !depends_on_any(i, changed)) continue;
    m.stale = true;
    m.left = m.earlier = false;
  }
}

}  // namespace zh
