// A project's members as sheets, their verdicts, digests and what changed
// between revisions.
#include "core/book.hpp"

#include <nettle/sha2.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "core/step.hpp"
#include "core/today.hpp"

namespace zh {

// ---- a member's verdict -------------------------------------------------------

double utilisation_of(const SheetCheck& c) {
  using R = Comparison::Relation;
  // Magnitudes are compared, so a negative value against a negative limit gives the same share as
  // two positive ones.
  const double v = std::fabs(c.value), l = std::fabs(c.limit);
  switch (c.relation) {
    case R::AtMost:
    case R::Less:
      // A value of 180 against an upper limit of 200 uses 0.9 of it; a zero limit gives 0 instead
      // of a division by zero.
      return l > 0 ? v / l : 0;
    case R::AtLeast:
    case R::Greater:
      // For a lower limit the ratio is turned over, so more than 1 still means not met: 400 where
      // 300 is needed gives 0.75. A zero value is infinitely short of a nonzero limit, and zero
      // against zero gives 0.
      return v > 0 ? l / v : (l > 0 ? HUGE_VAL : 0);
    case R::Equal:
    case R::Unequal:
      // An equality has no margin to measure, so it counts as 0 and governs by failing or by being
      // the first of checks that all stand at 0.
      return 0;
  }
  return 0;
}

// The sheet's own conclusion is read from its checks: the governing check is
// the failed one, or else the one that uses most of its limit.
MemberVerdict verdict_of(const SheetDocument& d) {
  MemberVerdict v;
  const SheetCheck* governing = nullptr;
  // Starts below any utilisation, so that a first check using 0 of its limit is still taken as
  // governing.
  double most = -1;
  for (const SheetCheck& c : d.checks) {
    // The 1e300 lifts a failed check above every passed one with a finite utilisation, even a
    // failed equality whose own figure is 0.
    const double u = utilisation_of(c) + (c.ok ? 0 : 1e300);
    // The strict comparison keeps the earlier check when two rank the same.
    if (u > most) most = u, governing = &c;
  }
  if (governing) {
    v.governing = governing->what;
    v.value = governing->value;
    v.limit = governing->limit;
    // Computed afresh, because the figure used for ranking may hold the added 1e300.
    v.utilisation = utilisation_of(*governing);
    v.clause = source_text(governing->source);
  }
  const bool failed =
      std::any_of(d.checks.begin(), d.checks.end(), [](const SheetCheck& c) { return !c.ok; });
  // Being incomplete goes before failing: a stopped sheet with a failed check reads 未完成, not 不满足.
  // A complete sheet without checks reads 满足.
  if (!d.calculated || d.stopped || d.unfinished || !d.current)
    v.verdict = "未完成";
  else
    v.verdict = failed ? "不满足" : "满足";
  return v;
}

// ---- members as sheets --------------------------------------------------------

std::unique_ptr<Form> replay_case(const Case& c, const Today& today, const MakeForm& make) {
  std::unique_ptr<Form> form = make(c.window);
  if (!form) return nullptr;
  // Recording is switched on before the form opens, ahead of everything the replay does.
  form->record_sheet(true);
  form->open(today);
  for (const Step& s : c.steps) {
    // A step that could do nothing in the window does nothing here.
    const Control& control = form->control(s.control);
    // Asked again at every step, since an earlier one may have closed the form or hidden or
    // disabled this control.
    if (form->closed() || !control.visible || !control.enabled) continue;
    apply_step(*form, s);
  }
  return form;
}

SheetDocument case_sheet(const Case& c, const Project& project, const Today& today,
                         const MakeForm& make) {
  // The form lives only for this call. When make knows no such window the caller gets an empty
  // document, not an error.
  const std::unique_ptr<Form> form = replay_case(c, today, make);
  return form ? form->sheet_document(project) : SheetDocument{};
}

namespace {

std::string hex_sha256(std::string_view bytes) {
  sha256_ctx ctx;
  sha256_init(&ctx);
  sha256_update(&ctx, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
  std::uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&ctx, SHA256_DIGEST_SIZE, digest);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  // Each byte becomes two lowercase digits, high half first (0xA7 gives "a7"), so the result is 64
  // characters long.
  for (const std::uint8_t b : digest) out += {kHex[b >> 4], kHex[b & 15]};
  return out;
}

}  // namespace

// The digest stands for the calculation alone: date, project title and pictures are cleared from a
// copy, so the same case computed on another day gives the same digest. It is taken over the text
// of sheet_json, so a change in how that writes a field changes the digests of untouched members
// too.
std::string sheet_digest(const SheetDocument& d) {
  SheetDocument content = d;
  content.today.clear();
  content.project = {};
  content.pictures.clear();
  return hex_sha256(sheet_json(content));
}

std::string issue_digest(const std::vector<IssuedMember>& members) {
  std::string all;
  // The line breaks keep an id from running into the digest after it. Order counts: the same
  // members rearranged give another issue digest.
  for (const IssuedMember& m : members) all += m.id + '\n' + m.digest + '\n';
  return hex_sha256(all);
}

Project member_title(const ProjectFile& p, const std::string& id) {
  Project t = p.title;
  t.member = id;
  return t;
}

// ---- revisions ----------------------------------------------------------------

namespace {

// Steps are compared in order by their script text, so two cases that reach the same inputs by a
// different sequence count as different.
bool same_case(const Case& a, const Case& b) {
  if (a.window != b.window || a.steps.size() != b.steps.size()) return false;
  for (std::size_t i = 0; i < a.steps.size(); ++i)
    if (step_text(a.steps[i]) != step_text(b.steps[i])) return false;
  return true;
}

// Whether the members now are those the revision issued, case for case.
bool issued_now(const ProjectFile& p, const Revision& r) {
  // Members are matched by position, so reordering or renaming them counts as a change since the
  // issue; their notes are not looked at.
  if (p.members.size() != r.members.size()) return false;
  for (std::size_t i = 0; i < p.members.size(); ++i)
    if (p.members[i].id != r.members[i].id || !same_case(p.members[i].kase, r.members[i].kase))
      return false;
  return true;
}

// Items of two lists set side by side by their key: the places in `now` whose
// item is new or differs, and what was there before and is gone.
template <typename T, typename Key, typename Text>
std::set<std::size_t> differing(const std::vector<T>& now, const std::vector<T>& before, Key key,
                                Text text, std::vector<std::string>& gone) {
  std::map<std::string, std::string> was;
  // emplace keeps the first item of a repeated key, and later ones are ignored in the comparison.
  for (const T& b : before) was.emplace(key(b), text(b));
  std::set<std::string> kept;
  std::set<std::size_t> out;
  for (std::size_t i = 0; i < now.size(); ++i) {
    const auto w = was.find(key(now[i]));
    // With a=1, b=2 before and a=1, b=3, c=4 now, the places 1 and 2 are returned: b differs and c
    // is new.
    if (w == was.end() || w->second != text(now[i])) out.insert(i);
    kept.insert(key(now[i]));
  }
  // Appends without clearing, so one list can gather what went missing over several calls.
  for (const T& b : before)
    if (!kept.contains(key(b))) gone.push_back(key(b));
  return out;
}

std::string exact(double v) {
  return exact_number(v);
}

}  // namespace

// Finds the revision the members still match and the one to compare with. With revisions A and B,
// untouched members give B as issued and A as baseline; after an edit nothing is issued and B is
// the baseline. The pointers reach into p.revisions and last only while that vector is unchanged.
BookRevision book_revision(const ProjectFile& p) {
  if (p.revisions.empty()) return {};
  const Revision& last = p.revisions.back();
  if (!issued_now(p, last)) return {nullptr, &last};
  return {&last, p.revisions.size() > 1 ? &p.revisions[p.revisions.size() - 2] : nullptr};
}

MemberChange member_change(const SheetDocument& now, const SheetDocument* before) {
  MemberChange c;
  if (!before) {
    c.kind = MemberChange::Kind::Added;
    c.said.push_back("新增的构件");
    return c;
  }
  c.verdict_before = verdict_of(*before).verdict;
  // Shared by the four comparisons below, so the sentence on removals gives one total for inputs,
  // lines, checks and results.
  std::vector<std::string> gone;
  c.marks.inputs = differing(
      now.inputs, before->inputs, [](const SheetInput& i) { return i.name; },
      [](const SheetInput& i) { return i.text; }, gone);
  for (const std::size_t i : c.marks.inputs) {
    const auto was =
        std::find_if(before->inputs.begin(), before->inputs.end(),
                     [&](const SheetInput& b) { return b.name == now.inputs[i].name; });
    const SheetInput& in = now.inputs[i];
    c.said.push_back(was == before->inputs.end()
                         ? "输入“" + in.caption + "”为 " + in.text
                         : "输入“" + in.caption + "”由 " + was->text + " 改为 " + in.text);
  }
  // Keyed by symbol and condition together, so one symbol recorded under two conditions is
  // compared line by line. Changed lines and checks are only marked; no sentence is added for
  // them.
  c.marks.lines = differing(
      now.lines, before->lines, [](const SheetLine& l) { return l.symbol + "|" + l.condition; },
      [](const SheetLine& l) { return l.formula + "|" + l.values + "|" + exact(l.result); }, gone);
  c.marks.checks = differing(
      now.checks, before->checks, [](const SheetCheck& k) { return k.what; },
      [](const SheetCheck& k) {
        // The outcome is part of the text, so a check that turns from met to failed is marked even
        // if its value and limit stand still.
        return exact(k.value) + "|" + exact(k.limit) + (k.ok ? "|1" : "|0");
      },
      gone);
  c.marks.results = differing(
      now.results, before->results, [](const SheetResult& r) { return r.name; },
      [](const SheetResult& r) { return r.text; }, gone);
  for (const std::size_t i : c.marks.results) {
    const SheetResult& r = now.results[i];
    c.said.push_back("结果“" + r.caption + "”为 " + r.text);
  }
  if (!gone.empty()) c.said.push_back("删去 " + std::to_string(gone.size()) + " 项");
  const std::string verdict_now = verdict_of(now).verdict;
  if (verdict_now != c.verdict_before)
    c.said.push_back("结论由“" + c.verdict_before + "”变为“" + verdict_now + "”");
  // Removals are tested separately because the marks hold places in the present sheet, where a
  // removed item has none.
  const bool changed = !c.marks.empty() || !gone.empty() || verdict_now != c.verdict_before;
  c.kind = changed ? MemberChange::Kind::Changed : MemberChange::Kind::Same;
  if (!changed) c.said.clear();
  return c;
}

// Computes every member's sheet anew to take its digest, and leaves p unchanged, so adding the
// revision to the project is up to the caller.
Revision new_revision(const ProjectFile& p, std::string number, std::string date,
                      std::string description, const SheetOfCase& sheet_of) {
  Revision r{std::move(number), std::move(date), std::move(description), {}, {}};
  for (const ProjectMember& m : p.members)
    r.members.push_back({m.id, m.kase, sheet_digest(sheet_of(m.kase, member_title(p, m.id)))});
  // Must follow the loop, as it covers the ids and digests of all members.
  r.digest = issue_digest(r.members);
  return r;
}

std::vector<SummaryRow> summary_order(std::vector<SummaryRow> rows) {
  const auto rank = [](const SummaryRow& r) {
    return r.verdict.failed() ? 0 : r.verdict.verdict == "未完成" ? 1 : 2;
  };
  // The stable sort keeps the given order within each group: failed members first, then unfinished
  // ones, then the rest.
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const SummaryRow& a, const SummaryRow& b) { return rank(a) < rank(b); });
  return rows;
}

std::optional<BookForm> book_form_of(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.find_last_of('/');
  // A dot before the last slash belongs to a directory, so "out.d/book" has no extension.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
    return std::nullopt;
  std::string ext(path.substr(dot + 1));
  // Lowers ASCII letters only, independent of the locale, so "book.HTML" is taken as Html.
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (ext == "html" || ext == "htm") return BookForm::Html;
  if (ext == "md") return BookForm::Markdown;
  if (ext == "json") return BookForm::Json;
  if (ext == "odt") return BookForm::Odt;
  if (ext == "docx") return BookForm::Docx;
  return std::nullopt;
}

// ---- a project's book -----------------------------------------------------------

std::string write_project_book(const ProjectFile& p, BookWriter& book,
                               const SheetOfCase& sheet_of) {
  const BookRevision at = book_revision(p);
  std::map<std::string, const IssuedMember*> before;
  // The map points at members held inside p, which must stay unchanged while the book is written.
  if (at.baseline)
    for (const IssuedMember& m : at.baseline->members) before.emplace(m.id, &m);
  for (const ProjectMember& m : p.members) {
    const Project title = member_title(p, m.id);
    const SheetDocument now = sheet_of(m.kase, title);
    std::optional<MemberChange> change;
    if (at.baseline) {
      const auto was = before.find(m.id);
      if (was == before.end()) {
        change = member_change(now, nullptr);
      } else {
        // The sheet issued then, as the present program computes its case.
        const SheetDocument then =
            same_case(was->second->kase, m.kase) ? now : sheet_of(was->second->kase, title);
        change = member_change(now, &then);
      }
    }
    // The first member the writer refuses ends the book with its error; removals and revisions are
    // then not written. An empty string returned at the end means success.
    if (!book.add(m.id, m.note, now, change ? &*change : nullptr)) return book.error();
  }
  if (at.baseline) {
    for (const IssuedMember& m : at.baseline->members) {
      // Only ids gone from the project are listed as removed; their old case is computed again to
      // give a caption and verdict.
      if (p.member(m.id)) continue;
      const SheetDocument then = sheet_of(m.kase, member_title(p, m.id));
      book.removed({m.id, then.caption, verdict_of(then).verdict});
    }
  }
  book.revisions(p.revisions);
  return {};
}

BookCover book_cover(const ProjectFile& p, const Today& today) {
  const BookRevision at = book_revision(p);
  BookCover c{p.title, p.number, {}, {}};
  if (at.issued) {
    // Members that match the last revision carry its number and date; otherwise the cover says
    // they are not issued and bears today's date.
    c.revision = at.issued->number;
    c.date = at.issued->date;
  } else {
    c.revision = at.baseline ? at.baseline->number + " 之后的修改（未发出）" : "未发出";
    c.date = iso_date(today);
  }
  // Names the revision the changes are counted from; stays empty when there is no earlier one to
  // compare with.
  if (at.baseline) c.since = at.baseline->number;
  return c;
}

}  // namespace zh
