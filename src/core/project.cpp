/*
 * Turns the text of a project file into a ProjectFile and a ProjectFile back into text. Reading
 * goes from the outside in: read_project checks the size, parses with ProjectShape watching each
 * event, checks the format, then hands the parts to title_of, members_of and revisions_of, and the
 * last two send each case through case_of. The first fault found throws a ProjectError, so a
 * caller gets a whole project or none. Writing is project_bytes, whose keys must stay the ones the
 * readers look up.
 */
#include "core/project.hpp"

#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "core/case_json.hpp"
#include "core/encoding.hpp"
#include "core/step.hpp"
#include "core/today.hpp"

namespace zh {
namespace {

using Json = nlohmann::ordered_json;

// Being noreturn, it lets the code after a check count on that check: case_of uses *fresh and *s
// right after the lines that refuse them.
[[noreturn]] void refuse(const std::string& why) {
  throw ProjectError(why);
}

// The deepest a project's parts nest: the file's object (0), its members and
// revisions (1), a revision (2), the members it issued (3), one of them (4)
// and that member's steps (5). Nothing opens deeper.
constexpr int kDeepestOpening = 5;

// Refuses, at its first bracket, anything nested deeper than a project's
// parts are, and a key given twice in any one object (the first or the last
// "id" would otherwise win without a word).
class ProjectShape {
 public:
  // The JSON parser calls this while it reads, so a refusal ends the parse on the spot. The depth
  // counts the brackets already open, 0 for the outermost.
  bool operator()(int depth, Json::parse_event_t event, Json& parsed) {
    using E = Json::parse_event_t;
    switch (event) {
      case E::object_start:
      case E::array_start:
        if (depth == 0 && event == E::array_start)
          refuse("文件不是有效的工程（不是一个 JSON 对象）");
        // For example, a bracket inside the step list of an issued member arrives with depth 6 and
        // is refused; the list itself opened at 5.
        if (depth > kDeepestOpening)
          refuse("文件不是有效的工程（嵌套超过了工程的层次：工程、构件、版次和其中的步骤）");
        // Arrays get a set too, though they have no keys, so that each closing bracket pops
        // exactly what its opening one pushed and back() is the innermost open object.
        keys_.emplace_back();
        objects_.push_back(event == E::object_start);
        break;
      case E::object_end:
      case E::array_end:
        keys_.pop_back();
        objects_.pop_back();
        break;
      case E::key:
        if (!keys_.back().insert(parsed.get<std::string>()).second)
          refuse("文件不是有效的工程（“" + parsed.get<std::string>() + "”在同一处出现了不止一次）");
        break;
      case E::value:
        break;
    }
    // True keeps the value in the parsed result; false would make the parser drop it.
    return true;
  }

 private:
  std::vector<std::set<std::string>> keys_;
  std::vector<bool> objects_;
};

// A text of the file, or empty where it is absent; `where` names it in the
// sentence that refuses one of another kind or with a control character.
std::string text_of(const Json& j, const char* key, const std::string& where,
                    bool required = false) {
  const auto t = j.find(key);
  if (t == j.end()) {
    if (required) refuse(where + "缺少“" + key + "”");
    return {};
  }
  if (!t->is_string()) refuse(where + "的“" + key + "”不是文字");
  std::string s = t->get<std::string>();
  // The offending text is quoted with its control characters escaped, so the sentence itself holds
  // none of them.
  if (const std::string found = control_characters(s); !found.empty())
    refuse(where + "的“" + key + "”“" + escaped_controls(s, false) + "”中有控制字符（" + found +
           "）");
  if (required && s.empty()) refuse(where + "的“" + key + "”是空的");
  return s;
}

// An absent or empty date passes as a day not filled in; a date that is given must be a real one.
std::string day_of(const Json& j, const char* key, const std::string& where) {
  std::string day = text_of(j, key, where);
  if (!day.empty())
    if (const std::string why = why_not_a_day(day); !why.empty())
      refuse(where + "的“" + key + "”“" + day + "”不是日期（YYYY-MM-DD）：" + why);
  return day;
}

// An absent list reads as an empty one, while an absent object is refused. The result is a
// reference into `j`, or to the static empty array, so `j` must outlive it.
const Json& part(const Json& j, const char* key, bool array, const std::string& where) {
  static const Json kNone = Json::array();
  const auto p = j.find(key);
  if (p == j.end()) {
    if (!array) refuse(where + "缺少“" + key + "”");
    return kNone;
  }
  if (array ? !p->is_array() : !p->is_object())
    refuse(where + "的“" + key + "”不是" + (array ? "列表" : "对象"));
  return *p;
}

using Make = std::function<std::unique_ptr<Form>(std::string_view)>;

// The form made here serves to check the steps against the window they belong to, and is destroyed
// on return.
Case case_of(const Json& m, const std::string& where, const Make& make) {
  Case c{text_of(m, "window", where, true), {}};
  const std::unique_ptr<Form> fresh = make(c.window);
  if (!fresh) refuse(where + "所属的窗口“" + c.window + "”在本程序中不存在");
  const auto s = m.find("steps");
  if (s == m.end() || !s->is_array()) refuse(where + "缺少步骤列表（steps）");
  try {
    c.steps = case_steps(*s, *fresh, where + "的");
  } catch (const CaseError& e) {
    // Rethrown as a ProjectError, so a bad step reaches the caller as the same kind of error as
    // any other fault of the file.
    refuse(e.what());
  }
  return c;
}

Project title_of(const Json& j) {
  const std::string where = "工程的标题栏（project）";
  Project t;
  t.name = text_of(j, "name", where);
  for (const Role& r : kRoles) {
    // The role's option is the key: "designer" fills the name, and "designer_date" the date on the
    // next line.
    t.*r.name = text_of(j, r.option, where);
    t.*r.date = day_of(j, (std::string(r.option) + "_date").c_str(), where);
  }
  return t;
}

std::vector<ProjectMember> members_of(const Json& list, const Make& make) {
  std::vector<ProjectMember> members;
  std::set<std::string> ids;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& m = list[i];
    // A member is called by its place until its id is known, and by its id from then on.
    const std::string nth = "第 " + std::to_string(i + 1) + " 个构件";
    if (!m.is_object()) refuse(nth + "不是对象");
    ProjectMember member{text_of(m, "id", nth, true), {}, {}};
    const std::string where = "构件“" + member.id + "”";
    if (!ids.insert(member.id).second) refuse(nth + "的编号“" + member.id + "”与前面的构件相同");
    member.kase = case_of(m, where, make);
    member.note = text_of(m, "note", where);
    members.push_back(std::move(member));
  }
  return members;
}

std::vector<Revision> revisions_of(const Json& list, const Make& make) {
  std::vector<Revision> revisions;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& r = list[i];
    const std::string where = "第 " + std::to_string(i + 1) + " 个版次";
    if (!r.is_object()) refuse(where + "不是对象");
    Revision rev{text_of(r, "number", where, true),
                 day_of(r, "date", where),
                 text_of(r, "description", where),
                 text_of(r, "digest", where),
                 {}};
    const Json& issued = part(r, "members", true, where);
    // A fresh set for each revision: KL-1 may be in both A and B, but not twice in A.
    std::set<std::string> ids;
    for (std::size_t k = 0; k < issued.size(); ++k) {
      const Json& m = issued[k];
      const std::string nth = where + "的第 " + std::to_string(k + 1) + " 个构件";
      if (!m.is_object()) refuse(nth + "不是对象");
      IssuedMember member{text_of(m, "id", nth, true), {}, text_of(m, "digest", nth)};
      if (!ids.insert(member.id).second) refuse(nth + "的编号“" + member.id + "”与前面的构件相同");
      member.kase = case_of(m, where + "的构件“" + member.id + "”", make);
      rev.members.push_back(std::move(member));
    }
    revisions.push_back(std::move(rev));
  }
  return revisions;
}

Json case_json(const Case& c) {
  // Made an array explicitly: with no steps a plain Json would be written as null, which case_of
  // refuses.
  Json steps = Json::array();
  for (const Step& s : c.steps) steps.push_back(step_text(s));
  return steps;
}

}  // namespace

// The pointer goes into `members`, so adding a member with put may leave it dangling.
const ProjectMember* ProjectFile::member(std::string_view id) const {
  for (const ProjectMember& m : members)
    if (m.id == id) return &m;
  return nullptr;
}

bool ProjectFile::put(const std::string& id, Case kase) {
  for (ProjectMember& m : members) {
    if (m.id != id) continue;
    // The member keeps its place and its note; just the case changes.
    m.kase = std::move(kase);
    return false;
  }
  members.push_back({id, std::move(kase), {}});
  return true;
}

std::string member_id_refusal(const ProjectFile& p, const std::string& id,
                              const ProjectMember* except) {
  if (id.empty()) return "构件编号是空的";
  if (const std::string found = control_characters(id); !found.empty())
    return "构件编号“" + escaped_controls(id, false) + "”中有控制字符（" + found + "）";
  const ProjectMember* taken = p.member(id);
  // Compares addresses, not ids: `except` must point into p.members, since a copy of the member
  // would be told its own id is taken.
  if (taken && taken != except) return "工程中已经有构件“" + id + "”";
  return {};
}

std::string project_bytes(const ProjectFile& p) {
  Json title = {{"name", p.title.name}, {"number", p.number}};
  for (const Role& r : kRoles) {
    title[r.option] = p.title.*r.name;
    title[std::string(r.option) + "_date"] = p.title.*r.date;
  }
  Json members = Json::array();
  for (const ProjectMember& m : p.members)
    members.push_back(
        {{"id", m.id}, {"window", m.kase.window}, {"steps", case_json(m.kase)}, {"note", m.note}});
  Json revisions = Json::array();
  for (const Revision& r : p.revisions) {
    Json issued = Json::array();
    for (const IssuedMember& m : r.members)
      issued.push_back({{"id", m.id},
                        {"window", m.kase.window},
                        {"steps", case_json(m.kase)},
                        {"digest", m.digest}});
    revisions.push_back({{"number", r.number},
                         {"date", r.date},
                         {"description", r.description},
                         {"digest", r.digest},
                         {"members", std::move(issued)}});
  }
  const Json j = {{"format", kProjectFormat},
                  {"project", std::move(title)},
                  {"members", std::move(members)},
                  {"revisions", std::move(revisions)}};
  return j.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

ProjectFile read_project(std::string_view bytes, const Make& make) {
  if (bytes.size() > kLargestProject) refuse("文件太大，不是工程文件");
  Json j;
  try {
    ProjectShape shape;
    // Passed by reference, so the open-bracket stacks live in this one object rather than in
    // copies the parser makes of its callback.
    j = Json::parse(bytes.begin(), bytes.end(), std::ref(shape));
  } catch (const Json::parse_error& e) {
    refuse("文件不是有效的工程（JSON 格式有误，在第 " + std::to_string(e.byte) + " 个字节附近）");
  } catch (const Json::out_of_range&) {
    refuse("文件不是有效的工程（其中的数字超出了范围）");
  }
  // A lone value such as 42 opens no bracket, so ProjectShape lets it through and it is caught
  // here.
  if (!j.is_object()) refuse("文件不是有效的工程（不是一个 JSON 对象）");
  try {
    // Checked before any part is read, so a file of another format is refused for that and not for
    // some detail of its contents.
    file_format(j, kProjectFormat, "工程");
  } catch (const CaseError& e) {
    refuse(e.what());
  }
  ProjectFile p;
  const Json& title = part(j, "project", false, "工程文件");
  p.title = title_of(title);
  p.number = text_of(title, "number", "工程的标题栏（project）");
  p.members = members_of(part(j, "members", true, "工程文件"), make);
  p.revisions = revisions_of(part(j, "revisions", true, "工程文件"), make);
  return p;
}

}  // namespace zh
