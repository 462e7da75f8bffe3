// A sheet verified from the command line: its case made again and every
// value compared, line by line. A fresh sheet of every window verifies, from
// its JSON and from its HTML; an edited value fails, naming the line and by
// how much; a file that is no sheet is refused.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_run.hpp"

namespace zh::test {
namespace {

struct Made {
  std::string name;
  std::vector<std::string> steps;
  int status = 0;  // of the run that writes the sheet: 1 where it stops
};

// Each window's default, and the calculations a sheet records otherwise: a
// result typed after the press, a button that builds on another, a stopped
// calculation, one the window's rules end early, a day written otherwise.
const std::vector<Made>& made() {
  static const std::vector<Made> all = {
      {"Form_zjpl", {"Command1!"}},
      {"Form_gjpl", {"Command1!"}},
      {"Form_yj", {"Command1!"}},
      {"Form_lpgl", {"txt_lb=600", "Option7!", "Command1!"}},
      {"Form_kkl", {"cmd_js!"}},
      {"Form_kkl", {"txt_d0=50", "cmd_js!"}},
      {"form_lt", {"command1!", "text11=100", "Text14=150"}},
      {"Form_fjgj", {"Command1!"}},
      {"Form_zlgj", {"Command1!"}},
      {"form_lmhz", {"Command1!"}},
      {"Form_ysgj", {"Command1!"}},
      {"Form_jg", {"Command1!", "Check2!", "Text4=100", "Command2!"}},
      {"Form_tyl", {"txt_c=30", "Command1!"}},
      {"Form_nd", {"Command1!"}},
      {"Form_lf", {"Command1!"}},
      {"Form_zjpl", {"Text5=150", "Command1!"}, 1},
  };
  return all;
}

CliRun sheet_of(const Made& m, const std::string& path) {
  std::vector<std::string> args = {m.name};
  args.insert(args.end(), m.steps.begin(), m.steps.end());
  for (const char* a : {"--today", "2003-07-15", "--project", "一号楼", "--member", "KL-1",
                        "--designer", "张三", "--sheet"})
    args.push_back(a);
  args.push_back(path);
  return cli(args);
}

TEST(CliVerify, AFreshSheetOfEveryWindowVerifiesFromItsJsonAndItsHtml) {
  TempDir dir;
  for (const Made& m : made()) {
    for (const char* form : {".json", ".html"}) {
      const std::string path = (dir.path / (m.name + form)).string();
      SCOPED_TRACE(m.name + " " + m.steps.back() + " " + form);
      ASSERT_EQ(sheet_of(m, path).status, m.status);
      const CliRun v = cli({"--verify", path});
      EXPECT_EQ(v.status, 0) << v.out << v.err;
      EXPECT_NE(v.out.find("项与重算一致。\n"), std::string::npos) << v.out;
      EXPECT_EQ(v.out.find("不一致"), std::string::npos) << v.out;
    }
  }
}

// A batch's sheets record each row's case: its cells, then the steps.
TEST(CliVerify, EverySheetOfABatchVerifies) {
  TempDir dir;
  const std::string table = dir.file("beams.csv", "Text2,Combo1#,member\n250,3,KL-1\n300,,KL-2\n");
  const std::string folder = (dir.path / "sheets").string();
  ASSERT_EQ(cli({"Form_zjpl", "--cases", table, "Command1!", "--sheets", folder, "--sheet-form",
                 "json", "--today", "2003-07-15"})
                .status,
            0);
  for (const char* member : {"KL-1", "KL-2"}) {
    SCOPED_TRACE(member);
    const std::string sheet = (dir.path / "sheets" / (std::string(member) + ".json")).string();
    EXPECT_FALSE(nlohmann::json::parse(file_bytes(sheet))["case"]["steps"].empty());
    const CliRun v = cli({"--verify", sheet});
    EXPECT_EQ(v.status, 0) << v.out;
  }
}

// The stair's sheet with one thing changed: each change is found and said
// where it is; tables or a program made otherwise are told, no difference.
TEST(CliVerify, AnEditedSheetFailsNamingTheLineAndByHowMuch) {
  TempDir dir;
  const std::string fresh = (dir.path / "TB-1.json").string();
  ASSERT_EQ(sheet_of({"form_lt", {"command1!"}}, fresh).status, 0);
  const auto sheet = nlohmann::json::parse(file_bytes(fresh));
  const auto input = [&](const std::string& name) {
    for (std::size_t i = 0; i < sheet["inputs"].size(); ++i)
      if (sheet["inputs"][i]["name"] == name) return i;
    ADD_FAILURE() << "no input " << name;
    return std::size_t(0);
  };
  const auto line = [&](const std::string& symbol) {
    for (std::size_t i = 0; i < sheet["lines"].size(); ++i)
      if (sheet["lines"][i]["symbol"] == symbol) return i;
    ADD_FAILURE() << "no line " << symbol;
    return std::size_t(0);
  };
  const struct {
    const char* name;
    std::string pointer;  // into the sheet's JSON
    nlohmann::json value;
    int status;
    std::string said;
  } edits[] = {
      {"a line's value", "/lines/" + std::to_string(line("A_s")) + "/result", 433, 1,
       "  As：不一致，计算书为 433 mm²，重算为 434 mm²，相差 −1 mm²\n"},
      {"a line's substitution", "/lines/" + std::to_string(line("M")) + "/values",
       "0.1*12.59*2000*2001", 1, "  M：不一致，values与重算不同\n"},
      {"a check's verdict", "/checks/0/ok", true, 1, "  验算 f ≤ flim：不一致，计算书为 "},
      {"a result as the field shows it", "/results/1/text", "90", 1,
       "  结果 斜板厚度：不一致，计算书为“90”，重算为“80”\n"},
      {"an input", "/inputs/" + std::to_string(input("text1")) + "/text", "9", 1,
       "  输入 水平步级数：不一致，计算书为“9”，重算为“8”\n"},
      {"the conclusion", "/conclusion/verdict_text", "满足", 1,
       "  结论：不一致，计算书为“满足”，重算为“不满足”\n"},
      {"a line left out", "/lines/0/symbol", "n_3", 1, "  n₂：不一致，计算书中没有这一行"},
      {"tables changed since", "/code_tables/0/digest", "0", 0,
       "  规范表 GB 50009-2001：与现在的不同（规范表已改动）\n"},
      {"another version", "/program/version", "1.9", 0, "现为 筑衡结构工具箱 2.0（版本不同）\n"},
  };
  for (const auto& e : edits) {
    SCOPED_TRACE(e.name);
    nlohmann::json edited = sheet;
    edited[nlohmann::json::json_pointer(e.pointer)] = e.value;
    const CliRun v = cli({"--verify", dir.file("edited.json", edited.dump())});
    EXPECT_EQ(v.status, e.status) << v.out << v.err;
    EXPECT_NE(v.out.find(e.said), std::string::npos) << v.out;
    const char* ending = e.status == 1 ? "项与重算不一致" : "项与重算一致。";
    EXPECT_NE(v.out.find(ending), std::string::npos) << v.out;
  }

  // A page whose text was edited, its JSON not: the line says so.
  const std::string page = (dir.path / "TB-1.html").string();
  ASSERT_EQ(sheet_of({"form_lt", {"command1!"}}, page).status, 0);
  std::string html = file_bytes(page);
  const std::string shown = "= 434 mm²";
  ASSERT_NE(html.find(shown), std::string::npos);
  html.replace(html.find(shown), shown.size(), "= 433 mm²");
  const CliRun v = cli({"--verify", dir.file("edited.html", html)});
  EXPECT_EQ(v.status, 1);
  EXPECT_NE(v.out.find("  As：不一致，HTML 正文与重算不同\n"), std::string::npos) << v.out;
}

TEST(CliVerify, RefusesWhatIsNoSheetItCanMakeAgain) {
  TempDir dir;
  const std::string fresh = (dir.path / "a.json").string();
  ASSERT_EQ(sheet_of({"Form_zjpl", {"Command1!"}}, fresh).status, 0);
  auto sheet = nlohmann::json::parse(file_bytes(fresh));
  auto newer = sheet, caseless = sheet, unknown = sheet, misstep = sheet;
  newer["format"] = 2;
  caseless.erase("case");
  unknown["case"]["window"] = "Form_xx";
  misstep["case"]["steps"] = {"Nothing!"};
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string said;
  } refusals[] = {
      {"no JSON", {"--verify", dir.file("a.txt", "一、输入条件\n")}, "不是有效的 JSON 计算书"},
      {"a page of another program",
       {"--verify", dir.file("b.html", "<!DOCTYPE html>\n<html><body>x</body></html>\n")},
       "其中没有计算书的 JSON"},
      {"a newer format", {"--verify", dir.file("c.json", newer.dump())}, "format 1"},
      {"no case", {"--verify", dir.file("d.json", caseless.dump())}, "没有记下算例"},
      {"a window this program lacks",
       {"--verify", dir.file("e.json", unknown.dump())},
       "没有名为“Form_xx”的窗口"},
      {"a step the window cannot take",
       {"--verify", dir.file("f.json", misstep.dump())},
       "Nothing"},
      {"no such file", {"--verify", (dir.path / "none.json").string()}, "无法读取计算书"},
      {"steps after it", {"--verify", fresh, "Command1!"}, "后面不能再有窗口或步骤"},
      {"another option", {"--verify", fresh, "--today", "2003-07-15"}, "不能和其他选项一起用"},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.name);
    const CliRun v = cli(r.args);
    EXPECT_EQ(v.status, 2) << v.out;
    EXPECT_NE(v.err.find(r.said), std::string::npos) << v.err;
  }
}

}  // namespace
}  // namespace zh::test
