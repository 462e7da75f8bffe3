// Projects: the file that keeps a project's members and revisions, refused
// when damaged, and its book — the summary and contents against its members,
// and what a new revision marks as changed since the one before.
#include "core/project.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../support/day.hpp"
#include "core/book.hpp"
#include "core/step.hpp"
#include "windows/registry.hpp"

namespace zh {
namespace {

using Json = nlohmann::json;

using test::kDay;

Case case_of(const char* window, std::initializer_list<const char*> steps) {
  Case c{window, {}};
  for (const char* s : steps) c.steps.push_back(parse_step(s));
  return c;
}

SheetDocument sheet_of(const Case& c, const Project& title) {
  return case_sheet(c, title, kDay, make_form);
}

// Three members of three calculators: one that passes, the stair whose
// default fails its deflection check, and a crack width never calculated.
ProjectFile three_members() {
  ProjectFile p;
  p.title.name = "一号楼";
  p.title.designer = "张三";
  p.title.designer_date = "2003-07-15";
  p.number = "2003-015";
  p.members.push_back({"KL-1", case_of("Form_zjpl", {"Text2=250", "Command1!"}), "二层"});
  p.members.push_back({"LT-1", case_of("form_lt", {"command1!"}), ""});
  p.members.push_back({"LF-1", case_of("Form_lf", {}), ""});
  return p;
}

std::string book_bytes(const ProjectFile& p, BookForm form) {
  BookWriter book(form, book_cover(p, kDay));
  EXPECT_EQ(write_project_book(p, book, sheet_of), "");
  std::string out;
  EXPECT_TRUE(book.finish([&](std::string_view piece) {
    out += piece;
    return true;
  }));
  return out;
}

Json book_json(const ProjectFile& p) {
  return Json::parse(book_bytes(p, BookForm::Json));
}

ProjectFile read(const std::string& bytes) {
  return read_project(bytes, make_form);
}

TEST(ProjectFile, KeepsItsTitleBlockMembersAndRevisions) {
  ProjectFile p = three_members();
  p.revisions.push_back(new_revision(p, "A", "2003-07-15", "首次发出", sheet_of));
  const std::string bytes = project_bytes(p);
  const ProjectFile back = read(bytes);
  EXPECT_EQ(project_bytes(back), bytes);
  EXPECT_EQ(back.title.name, "一号楼");
  EXPECT_EQ(back.title.designer_date, "2003-07-15");
  EXPECT_EQ(back.number, "2003-015");
  ASSERT_EQ(back.members.size(), 3u);
  EXPECT_EQ(back.members[0].note, "二层");
  EXPECT_EQ(back.members[1].kase.window, "form_lt");
  ASSERT_EQ(back.revisions.size(), 1u);
  EXPECT_EQ(back.revisions[0].members.size(), 3u);
  EXPECT_EQ(back.revisions[0].digest, issue_digest(back.revisions[0].members));
  // A case's steps replay: the member's sheet is the one the revision issued.
  EXPECT_EQ(sheet_digest(sheet_of(back.members[0].kase, member_title(back, "KL-1"))),
            back.revisions[0].members[0].digest);
}

TEST(ProjectFile, RefusesADamagedFileAndSaysWhy) {
  const std::string member = R"({"id": "KL-1", "window": "Form_zjpl", "steps": ["Command1!"]})";
  const auto file = [&](const std::string& members, const std::string& more = "") {
    return R"({"format": 1, "project": {"name": "一号楼"}, "members": [)" + members + "]" + more +
           "}";
  };
  const struct Case {
    const char* name;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"not json", "{\"format\": 1,", "JSON 格式有误"},
      {"a list", "[]", "不是一个 JSON 对象"},
      {"newer", R"({"format": 2, "project": {}})", "更新版本的程序"},
      {"no format", R"({"project": {}})", "没有工程的格式编号"},
      {"key twice", R"({"format": 1, "format": 1, "project": {}})",
       "“format”在同一处出现了不止一次"},
      {"key twice inside", file(R"({"id": "A", "id": "B", "window": "Form_zjpl", "steps": []})"),
       "“id”在同一处出现了不止一次"},
      {"too deep", file(R"({"id": "A", "window": "Form_zjpl", "steps": [[[[[[]]]]]]})"),
       "嵌套超过了工程的层次"},
      {"no title block", R"({"format": 1, "members": []})", "缺少“project”"},
      {"unknown window", file(R"({"id": "A", "window": "Form_xx", "steps": []})"),
       "构件“A”所属的窗口“Form_xx”在本程序中不存在"},
      {"a step no person makes",
       file(R"({"id": "A", "window": "Form_zjpl", "steps": ["Text9=1"]})"),
       "构件“A”的第 1 步“Text9=1”无法执行"},
      {"an id twice", file(member + "," + member), "第 2 个构件的编号“KL-1”与前面的构件相同"},
      {"no id", file(R"({"window": "Form_zjpl", "steps": []})"), "第 1 个构件缺少“id”"},
      {"a line break in a name", R"({"format": 1, "project": {"name": "一\n号楼"}})",
       "“name”“一\\x0A号楼”中有控制字符"},
      {"no date", R"({"format": 1, "project": {"checker_date": "2003-02-30"}})",
       "“checker_date”“2003-02-30”不是日期"},
      {"a revision without its number",
       file(member, R"(, "revisions": [{"date": "2003-07-15", "members": []}])"),
       "第 1 个版次缺少“number”"},
      {"an issued case of no window",
       file(
           member,
           R"(, "revisions": [{"number": "A", "members": [{"id": "KL-1", "window": "x", "steps": []}]}])"),
       "第 1 个版次的构件“KL-1”所属的窗口“x”在本程序中不存在"},
      {"too large", std::string(kLargestProject + 1, ' '), "文件太大"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      read(c.bytes);
      ADD_FAILURE() << "read";
    } catch (const ProjectError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

// 16 MB of "[" is refused at the bracket past a project's depth.
TEST(ProjectFile, AFileOfBracketsIsRefusedAtItsFirstBracketTooDeep) {
  try {
    read(R"({"format": 1, "members": )" + std::string(kLargestProject - 40, '['));
    ADD_FAILURE() << "read";
  } catch (const ProjectError& e) {
    EXPECT_NE(std::string(e.what()).find("嵌套"), std::string::npos) << e.what();
  }
}

TEST(ProjectFile, AMemberIdIsGivenOnce) {
  ProjectFile p = three_members();
  EXPECT_EQ(member_id_refusal(p, "KL-2"), "");
  EXPECT_EQ(member_id_refusal(p, "KL-1"), "工程中已经有构件“KL-1”");
  EXPECT_EQ(member_id_refusal(p, "KL-1", p.member("KL-1")), "");
  EXPECT_EQ(member_id_refusal(p, ""), "构件编号是空的");
  EXPECT_NE(member_id_refusal(p, "KL\t1"), "");
  EXPECT_FALSE(p.put("KL-1", case_of("Form_zjpl", {"Text2=300", "Command1!"})));
  EXPECT_EQ(p.members.size(), 3u);
  EXPECT_EQ(step_text(p.members[0].kase.steps[0]), "Text2=300");
  EXPECT_TRUE(p.put("KL-2", case_of("Form_zjpl", {})));
  EXPECT_EQ(p.members.back().id, "KL-2");
}

// The summary holds every member, those that fail first, each with its
// governing check and verdict as its sheet concludes; the members follow in
// the project's order.
TEST(Book, SummaryAndMembersFollowTheMembersSheets) {
  const ProjectFile p = three_members();
  const Json book = book_json(p);
  EXPECT_EQ(book["project"]["name"], "一号楼");
  EXPECT_EQ(book["revision"], "未发出");
  const Json& summary = book["summary"];
  ASSERT_EQ(summary.size(), 3u);
  EXPECT_EQ(summary[0]["member"], "LT-1");
  EXPECT_EQ(summary[0]["verdict"], "不满足");
  EXPECT_EQ(summary[0]["governing"], "f ≤ f_lim");
  EXPECT_GT(summary[0]["utilisation"].get<double>(), 1);
  EXPECT_EQ(summary[1]["member"], "LF-1");
  EXPECT_EQ(summary[1]["verdict"], "未完成");
  EXPECT_EQ(summary[2]["member"], "KL-1");
  EXPECT_EQ(summary[2]["verdict"], "满足");
  const Json& members = book["members"];
  ASSERT_EQ(members.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(members[i]["id"], p.members[i].id);
    EXPECT_EQ(members[i]["sheet"]["window"], p.members[i].kase.window);
    EXPECT_EQ(members[i]["sheet"]["project"]["member"], p.members[i].id);
    EXPECT_EQ(members[i]["sheet"]["project"]["designer"], "张三");
  }
  // The governing check is the sheet's own, with its value and limit.
  const Json& stair = members[1]["sheet"];
  for (const Json& c : stair["checks"])
    if (c["what"] == "f ≤ f_lim") {
      EXPECT_EQ(c["value"], summary[0]["value"]);
    }

  // The HTML's contents name every part and link to it; the summary's
  // failure stands out.
  const std::string html = book_bytes(p, BookForm::Html);
  for (const char* link : {"href=\"#summary\"", "href=\"#m1-title\"", "href=\"#m2-title\"",
                           "href=\"#m3-title\"", "href=\"#revisions\""})
    EXPECT_NE(html.find(link), std::string::npos) << link;
  for (const char* id : {"id=\"m1-title\"", "id=\"m3-title\"", "id=\"revisions\""})
    EXPECT_NE(html.find(id), std::string::npos) << id;
  EXPECT_NE(html.find("<span class=\"fail\">【不满足】</span>"), std::string::npos);
  EXPECT_LT(html.find("LT-1</a>"), html.find("KL-1</a>"));  // the failure first
}

// After a revision, a changed member is marked where it changed: its input,
// the lines and results that follow from it, its verdict flipped; a member
// added or removed is told; one left alone is not marked.
TEST(Book, ANewRevisionMarksWhatChangedSinceThePreviousOne) {
  ProjectFile p = three_members();
  p.revisions.push_back(new_revision(p, "A", "2003-07-15", "首次发出", sheet_of));
  {
    const BookRevision at = book_revision(p);
    EXPECT_EQ(at.issued, &p.revisions[0]);
    EXPECT_EQ(at.baseline, nullptr);
    const Json book = book_json(p);
    EXPECT_EQ(book["revision"], "A");
    for (const Json& m : book["members"]) EXPECT_EQ(m["change"], "same");
  }
  // A thicker slab, its bars closer: the stair passes.
  p.put("LT-1", case_of("form_lt", {"command1!", "text11=100", "Text14=200"}));
  p.put("KL-2", case_of("Form_zjpl", {"Command1!"}));
  p.members.erase(p.members.begin() + 2);  // LF-1 goes
  p.revisions.push_back(new_revision(p, "B", "2003-08-01", "楼梯板加厚", sheet_of));
  const Json book = book_json(p);
  EXPECT_EQ(book["revision"], "B");
  EXPECT_EQ(book["since"], "A");
  const Json& members = book["members"];
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[0]["change"], "same");
  EXPECT_EQ(members[2]["change"], "added");
  const Json& stair = members[1];
  EXPECT_EQ(stair["change"], "changed");
  const Json& sheet = stair["sheet"];
  std::vector<std::string> inputs, results;
  for (const std::size_t i : stair["marks"]["inputs"]) inputs.push_back(sheet["inputs"][i]["name"]);
  for (const std::size_t i : stair["marks"]["results"])
    results.push_back(sheet["results"][i]["name"]);
  EXPECT_NE(std::find(inputs.begin(), inputs.end(), "Text14"), inputs.end());  // typed over
  EXPECT_NE(std::find(results.begin(), results.end(), "Text17"), results.end());
  EXPECT_FALSE(stair["marks"]["lines"].empty());
  std::string said;
  for (const Json& s : stair["said"]) said += s.get<std::string>() + "；";
  EXPECT_NE(said.find("结论由“不满足”变为“满足”"), std::string::npos) << said;
  ASSERT_EQ(book["removed"].size(), 1u);
  EXPECT_EQ(book["removed"][0]["id"], "LF-1");
  EXPECT_EQ(book["revisions"].size(), 2u);

  // The person's forms draw the bars by the lines that changed.
  const std::string html = book_bytes(p, BookForm::Html);
  EXPECT_NE(html.find("class=\"line changed\" id=\"chg-m2-"), std::string::npos);
  EXPECT_EQ(html.find("chg-m1-"), std::string::npos);
  EXPECT_NE(html.find("构件 LF-1：已删去"), std::string::npos);
  const std::string md = book_bytes(p, BookForm::Markdown);
  EXPECT_NE(md.find("- ▌"), std::string::npos);

  // Changed again after B and not yet issued: a draft marked since B.
  p.put("KL-1", case_of("Form_zjpl", {"Text2=300", "Command1!"}));
  const Json draft = book_json(p);
  EXPECT_EQ(draft["since"], "B");
  EXPECT_EQ(draft["members"][0]["change"], "changed");
  std::vector<std::string> typed;
  for (const std::size_t i : draft["members"][0]["marks"]["inputs"])
    typed.push_back(draft["members"][0]["sheet"]["inputs"][i]["name"]);
  EXPECT_EQ(typed, std::vector<std::string>{"Text2"});
}

// How much of its limit a check uses, whichever way its limit is measured.
TEST(Book, UtilisationIsMeasuredTheWayTheLimitIs) {
  using R = Comparison::Relation;
  const struct {
    double value, limit;
    R relation;
    double use;
  } cases[] = {{0.2, 0.3, R::AtMost, 2.0 / 3}, {300, 200, R::AtLeast, 2.0 / 3},
               {0.4, 0.3, R::Less, 4.0 / 3},   {150, 200, R::Greater, 4.0 / 3},
               {1, 0, R::AtMost, 0},           {2, 2, R::Equal, 0}};
  for (const auto& c : cases) {
    SheetCheck check;
    check.value = c.value;
    check.limit = c.limit;
    check.relation = c.relation;
    EXPECT_DOUBLE_EQ(utilisation_of(check), c.use) << c.value << " " << c.limit;
  }
}

}  // namespace
}  // namespace zh
