#include "core/currency.hpp"

#include <algorithm>

namespace zh {

bool SlotSet::none() const {
  return std::all_of(words_.begin(), words_.end(), [](std::uint64_t w) { return w == 0; });
}

SlotSet& SlotSet::operator|=(const SlotSet& other) {
  if (other.words_.size() > words_.size()) words_.resize(other.words_.size());
  for (std::size_t k = 0; k < other.words_.size(); ++k) words_[k] |= other.words_[k];
  return *this;
}

// An empty result shows nothing out of date; a report view always shows something.
bool Currency::current(const Opening& o) const {
  if (stopped_) return false;
  for (std::size_t i = 0; i < marks_.size(); ++i)
    if (!current(o, i)) return false;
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
  if (base < last_reads_.size() && last_reads_[base]) reads |= *last_reads_[base];
  return reads;
}

void Currency::depend(std::size_t slot, const SlotSet& reads) {
  const std::size_t words = (marks_.size() + 63) / 64;
  if (words_ != words) {  // the first calculation, or controls declared since
    std::vector<std::uint64_t> wider(marks_.size() * words);
    for (std::size_t i = 0; words_ > 0 && i < depends_.size() / words_; ++i)
      std::copy_n(depends_.begin() + i * words_, words_, wider.begin() + i * words);
    depends_ = std::move(wider);
    words_ = words;
  }
  const std::span<const std::uint64_t> w = reads.words();
  const auto at = depends_.begin() + slot * words_;
  std::fill_n(at, words_, 0);
  std::copy_n(w.begin(), std::min(w.size(), words_), at);
  marks_[slot].depends = true;
}

bool Currency::depends_on_any(std::size_t slot, const SlotSet& inputs) const {
  const std::span<const std::uint64_t> w = inputs.words();
  const std::size_t n = std::min(w.size(), words_);
  for (std::size_t k = 0; k < n; ++k)
    if ((depends_[slot * words_ + k] & w[k]) != 0) return true;
  return false;
}

// Marks the results `actor` computes current; a calculation that ended
// unfinished makes current only what it wrote, and leaves the rest as they
// were (an empty one has nothing out of date).
void Currency::mark_results(const Opening& o, std::size_t actor, bool unfinished) {
  const std::span<const Control> controls = o.judged();
  for (std::size_t i = 0; i < marks_.size(); ++i) {
    const Control& c = controls[i];
    if (!is_result(c)) continue;
    if (!c.options.report && !computes(controls[actor], c)) continue;
    Mark& m = marks_[i];
    m.earlier = false;
    m.stale = unfinished && !m.written && o.holds_text(i);
    m.left = m.stale;
  }
}

// A calculation that ran to its end makes what it computes current and notes
// what it read.
void Currency::ran(const Opening& o, std::size_t actor, std::size_t base, bool unfinished) {
  SlotSet reads = reads_of(base);
  mark_results(o, actor, unfinished);
  const std::span<const Control> controls = o.judged();
  for (std::size_t i = 0; i < marks_.size(); ++i)
    if (is_result(controls[i]) &&
        (controls[i].options.report || computes(controls[actor], controls[i])))
      depend(i, reads);
  if (last_reads_.size() <= actor) last_reads_.resize(actor + 1);
  last_reads_[actor] = std::move(reads);
  calculated_ = calculated_ || !unfinished;
  stopped_ = false;
}

void Currency::stopped(const Opening& o, std::size_t actor, std::size_t base) {
  const SlotSet reads = reads_of(base);
  const std::span<const Control> controls = o.judged();
  for (std::size_t i = 0; i < marks_.size(); ++i) {
    const Control& c = controls[i];
    if (!is_result(c) || (!c.options.report && !computes(controls[actor], c))) continue;
    Mark& m = marks_[i];
    m.left = false;
    // A result typed over (a thickness) is what the person put in.
    m.earlier = m.stale = i != actor && !m.written && (c.options.report || o.holds_text(i));
    if (m.written) depend(i, reads);
  }
  stopped_ = true;
}

void Currency::mark_dependents(const Opening& o, std::size_t actor, bool computed) {
  if (!calculated_) return;
  changed_.clear();
  for (std::size_t k = 0; k < marks_.size(); ++k)
    if (marks_[k].changed) changed_.set(k);
  if (changed_.none()) return;
  const std::span<const Control> controls = o.judged();
  for (std::size_t i = 0; i < marks_.size(); ++i) {
    const Control& c = controls[i];
    if (!is_result(c) || (computed && computes(controls[actor], c))) continue;
    Mark& m = marks_[i];
    if (!m.depends || !depends_on_any(i, changed_)) continue;
    m.stale = true;
    m.left = m.earlier = false;
  }
}

}  // namespace zh
