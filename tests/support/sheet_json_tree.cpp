/*
 * Turns a calculation sheet into one JSON text. The top-level function walks the document from its
 * heading to its pictures, and the helpers build the parts that recur or nest: where an item comes
 * from, the domain of an input, the conclusion. Nothing is shared between calls; everything comes
 * from the document passed in, the product constants and what the core functions derive from the
 * document. The ordered JSON type keeps members as they were added, so moving an assignment
 * changes the text produced.
 */
#include "support/sheet_json_tree.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "core/case_file.hpp"
#include "core/code_digests.hpp"
#include "core/json_number.hpp"
#include "core/product.hpp"
#include "core/sheet_forms.hpp"

namespace zh::test {
namespace {

using Json = nlohmann::ordered_json;

// Appends to an object that already holds its own members, so callers fill the object first and
// the origin comes last. "source" is written even for an item without an origin, as null.
void with_source(Json& j, const Origin& s) {
  using Source = Origin::Kind;
  // An empty text leaves its key out instead of writing "": a code origin with clause "8.1.2" and
  // no table gets "clause" but no "table".
  const auto put = [&](const char* key, std::string_view value) {
    if (!value.empty()) j[key] = value;
  };
  switch (s.kind) {
    case Source::None:
      j["source"] = nullptr;
      return;
    case Source::Arithmetic:
      j["source"] = "arithmetic";
      return;
    case Source::Program:
      j["source"] = "program";
      if (s.edition) put("code", s.edition->code);
      put("code_rule", s.code_rule);
      return;
    case Source::Code:
      j["source"] = "code";
      if (s.edition) put("code", s.edition->code);
      put("clause", s.clause);
      put("equation", s.equation);
      put("table", s.table);
      put("subject", s.subject);
      return;
  }
}

Json domain_tree(const Domain& d) {
  Json j = Json::object();
  domain_members(d, [&j](const char* key, const auto& value) {
    // The member types differ, so the choice is made at compile time: `value.value` would not
    // compile for the others. The decay is needed because `value` is a const reference, which
    // would never compare equal to JsonNumber.
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, JsonNumber>)
      j[key] = json_number(value.value);
    else
      j[key] = value;
  });
  return j;
}

Json conclusion_tree(const Conclusion& c) {
  // Indexed by the verdict's integer value, so the order must follow the enumerators, and a new
  // one needs its word here.
  static constexpr const char* kVerdicts[] = {"met", "not_met", "unfinished"};
  Json j;
  j["verdict"] = kVerdicts[static_cast<int>(c.verdict)];
  j["verdict_text"] = verdict_text(c.verdict);
  // A negative index means that no item governs and becomes null; 0 is a real index and stays 0.
  j["governing"] = c.governing < 0 ? Json(nullptr) : Json(c.governing);
  j["items"] = Json::array();
  for (const ConclusionItem& i : c.items) {
    // The ratio is copied, not worked out here; `inverse` only says which way to read it. 80
    // against a limit of 100 is 0.8 as value/limit, 125 against 100 is 0.8 as limit/value. Without
    // a ratio the member is null.
    Json item = {{"what", i.what},
                 {"check", i.check},
                 {"value", json_number(i.value)},
                 {"limit", json_number(i.limit)},
                 {"unit", i.unit},
                 {"utilisation", i.utilisation ? json_number(*i.utilisation) : Json(nullptr)},
                 {"utilisation_is", i.inverse ? "limit/value" : "value/limit"},
                 {"ok", i.ok},
                 {"review", i.review},
                 {"note", i.note}};
    with_source(item, i.source);
    j["items"].push_back(std::move(item));
  }
  return j;
}

}  // namespace

std::string sheet_json_tree(const SheetDocument& d) {
  // Same rule as for the verdicts: position is the relation's integer value, so 1 gives "<=".
  static constexpr const char* kRelations[] = {"<", "<=", ">", ">=", "==", "!="};
  Json j;
  j["format"] = 1;
  j["window"] = d.window;
  j["caption"] = d.caption;
  j["title"] = sheet_title(d);
  j["program"] = {{"name", product::kName}, {"version", product::kVersion}};
  j["case"] = {{"format", kCaseFormat},
               {"window", d.window},
               {"today", d.today},
               {"date_separator", d.date_separator},
               {"steps", d.steps}};
  // Set to an array before the loop, here and for the lists below, so that an empty list prints as
  // [] and not null.
  j["code_tables"] = Json::array();
  for (const CodeDigest* t : cited_code_tables(d))
    j["code_tables"].push_back({{"code", t->code}, {"module", t->module}, {"digest", t->digest}});
  j["codes"] = basis_text(d);
  j["editions"] = Json::array();
  for (const Edition* e : cited_editions(d))
    j["editions"].push_back({{"code", e->code}, {"title", e->title}});
  j["today"] = d.today;
  j["project"] = {{"name", d.project.name},
                  {"member", d.project.member},
                  {"designer", d.project.designer},
                  {"checker", d.project.checker},
                  {"reviewer", d.project.reviewer},
                  {"approver", d.project.approver},
                  {"designer_date", d.project.designer_date},
                  {"checker_date", d.project.checker_date},
                  {"reviewer_date", d.project.reviewer_date},
                  {"approver_date", d.project.approver_date}};
  j["calculated"] = d.calculated;
  j["current"] = d.current;
  j["stopped"] = d.stopped;
  j["unfinished"] = d.unfinished;
  j["stop"] = d.stop;
  j["inputs"] = Json::array();
  for (const SheetInput& in : d.inputs) {
    Json i = {{"name", in.name},
              {"caption", in.caption},
              {"symbol", in.symbol},
              {"text", in.text},
              {"unit", in.unit}};
    // Only a numeric input has the "domain" key.
    if (in.domain.numeric) i["domain"] = domain_tree(in.domain);
    j["inputs"].push_back(std::move(i));
  }
  j["lines"] = Json::array();
  for (const SheetLine& l : d.lines) {
    Json line = {{"symbol", l.symbol},
                 {"formula", l.formula},
                 {"values", l.values},
                 {"shown", l.shown},
                 {"result", json_number(l.result)},
                 {"unit", l.unit},
                 {"note", l.note},
                 {"condition", l.condition},
                 {"single", l.single}};
    with_source(line, l.source);
    j["lines"].push_back(std::move(line));
  }
  j["checks"] = Json::array();
  for (const SheetCheck& c : d.checks) {
    Json check = {{"what", c.what},
                  {"relation", kRelations[static_cast<int>(c.relation)]},
                  {"values", c.values},
                  {"value", json_number(c.value)},
                  {"limit", json_number(c.limit)},
                  {"ok", c.ok},
                  {"note", c.note},
                  {"unit", c.unit},
                  {"review", c.review}};
    with_source(check, c.source);
    j["checks"].push_back(std::move(check));
  }
  j["notes"] = Json::array();
  for (const SheetNote& n : d.notes) {
    Json note = {{"text", n.text}, {"condition", n.condition}, {"review", n.review}};
    with_source(note, n.source);
    j["notes"].push_back(std::move(note));
  }
  j["results"] = Json::array();
  for (const SheetResult& r : d.results) {
    j["results"].push_back(
        {{"name", r.name}, {"caption", r.caption}, {"text", r.text}, {"unit", r.unit}});
    // Written only when true, so a missing "earlier" means false.
    if (r.earlier) j["results"].back()["earlier"] = true;
  }
  j["messages"] = d.messages;
  // The conclusion is derived from the document at this point, not read from a field of it.
  j["conclusion"] = conclusion_tree(conclusion_of(d));
  j["pictures"] = Json::array();
  for (const SheetPicture& p : d.pictures)
    j["pictures"].push_back({{"caption", p.caption},
                             {"width", json_number(p.width)},
                             {"height", json_number(p.height)},
                             {"svg", p.svg}});
  // Indents by one space and leaves non-ASCII text unescaped. Invalid UTF-8 is replaced by U+FFFD;
  // the default handler would throw.
  return j.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace zh::test
