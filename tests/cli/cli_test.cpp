// zhuheng-cli as a script uses it: the output's shape, each step form, --get
// and the exit codes.
#include "app/cli.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../support/files.hpp"
#include "../support/save_faults.hpp"
#include "core/encoding.hpp"
#include "core/report.hpp"
#include "core/save.hpp"

namespace {

struct CliRun {
  int status = -1;
  std::string out, err;
};

std::string quoted(const std::string& s) {
  std::string q = "'";
  for (const char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

using zh::test::file_bytes;
using zh::test::TempDir;

// A command's standard output and exit status.
CliRun cli_command(const std::string& cmd) {
  CliRun r;
  FILE* p = ::popen(cmd.c_str(), "r");
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
  const int raw = ::pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

CliRun cli(const std::vector<std::string>& args) {
  const std::string err_path =
      std::filesystem::temp_directory_path() / ("zh-cli-err-" + std::to_string(::getpid()));
  std::string cmd = ZH_CLI;
  for (const std::string& a : args) cmd += " " + quoted(a);
  CliRun r = cli_command(cmd + " 2>" + err_path);
  r.err = file_bytes(err_path);
  std::filesystem::remove(err_path);
  return r;
}

TEST(Cli, ListsEveryWindowWithItsCaption) {
  const CliRun r = cli({"--list"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Form_zjpl\t梁纵筋单排最大条数\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("form_lt\t板式楼梯-2.1b版(2003.7)\n"), std::string::npos) << r.out;
}

TEST(Cli, TellsItsVersionAndListsTheFlagInItsHelp) {
  const CliRun v = cli({"--version"});
  EXPECT_EQ(v.status, 0) << v.err;
  EXPECT_EQ(v.out, "zhuheng-cli 2.0\n");
  EXPECT_EQ(v.err, "");
  const CliRun help = cli({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
}

TEST(Cli, PrintsEveryControlInDeclarationOrder) {
  const CliRun r = cli({"Form_zjpl", "Command1!"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto j = nlohmann::ordered_json::parse(r.out);
  std::vector<std::string> keys;
  for (const auto& [k, v] : j.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"window", "caption", "controls", "messages", "errors",
                                            "ignored", "current", "closed"}));
  EXPECT_EQ(j["window"], "Form_zjpl");
  std::vector<std::string> names;
  for (const auto& [k, v] : j["controls"].items()) names.push_back(k);
  EXPECT_EQ(names,
            (std::vector<std::string>{"Combo1", "Text2", "Text5", "Command1", "Text3", "Text4"}));
  // A numeric input carries the values a real member can have.
  EXPECT_EQ(nlohmann::json::parse(r.out)["controls"]["Combo1"],
            (nlohmann::json{{"kind", "list"},
                            {"text", "20"},
                            {"index", -1},
                            {"enabled", true},
                            {"visible", true},
                            {"domain", {{"min", 0}, {"min_in", false}, {"unit", "mm"}}}}));
  EXPECT_EQ(j["controls"]["Text5"]["domain"],
            (nlohmann::json{{"min", 0}, {"min_in", true}, {"unit", "mm"}}));
  // A button and a result have none.
  EXPECT_FALSE(j["controls"]["Command1"].contains("domain"));
  EXPECT_FALSE(j["controls"]["Text3"].contains("domain"));
  EXPECT_EQ(j["controls"]["Command1"]["kind"], "button");
  EXPECT_EQ(j["controls"]["Text3"]["kind"], "text");
  EXPECT_EQ(j["controls"]["Command1"]["text"], "计算");
  EXPECT_EQ(j["controls"]["Text3"]["text"], "3");
  EXPECT_EQ(j["errors"], nlohmann::json::array());
  EXPECT_EQ(j["closed"], false);
}

TEST(Cli, AppliesEachStepFormInOrder) {
  // Pick 14 from the list, then type a width (the first "=" splits), then click.
  // A --get takes one name: the steps around it stay steps.
  const CliRun r = cli({"Form_zjpl", "Combo1#0", "--get", "Text4", "Text2=1,000", "Command1!",
                        "--get", "Combo1", "--get", "Command1"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "34\n14\n计算\n");  // (1000 - 50 + 14) / 2 / 14 = 34.4
  const CliRun empty = cli({"Form_zjpl", "Text2=", "Command1!"});
  EXPECT_EQ(nlohmann::json::parse(empty.out)["controls"]["Text2"]["text"], "");
}

TEST(Cli, AStoppedActionIsReportedWithExitOne) {
  const CliRun r = cli({"Form_zjpl", "Text2=abc", "Command1!"});
  EXPECT_EQ(r.status, 1);
  const auto j = nlohmann::json::parse(r.out);
  ASSERT_EQ(j["errors"].size(), 1u);
  EXPECT_EQ(j["errors"][0]["step"], 2);
  EXPECT_EQ(j["errors"][0]["control"], "Text2");
  EXPECT_EQ(j["errors"][0]["text"], "“梁宽度”中的“abc”不是有效的数值，计算未能完成。");
  EXPECT_EQ(j["controls"]["Text3"]["text"], "");
}

TEST(Cli, UsageErrorsExitTwoWithASentence) {
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"Form_nope"}, "没有名为“Form_nope”的窗口"},
      {{"Form_zjpl", "Text9=1"}, "没有控件 Text9"},
      {{"Form_zjpl", "Text2"}, "无法识别的步骤“Text2”"},
      {{"Form_zjpl", "Combo1#9"}, "没有第 9 项"},
      {{"Form_zjpl", "Text2#0"}, "不是下拉列表"},
      {{"Form_zjpl", "--get", "Nope"}, "没有控件 Nope"},
      {{"Form_zjpl", "--today", "2003-02-30"}, "2003 年 2 月只有 28 天"},
      {{"Form_zjpl", "--today", "15.07.2003"}, "应写作 YYYY-MM-DD"},
      {{"Form_zjpl", "--today"}, "选项“--today”后面缺少它的值"},
      {{"Form_zjpl", "--save-report", "/tmp/x.doc"}, "没有计算书"},
      {{"form_lt", "--save-report", ""}, "--save-report 需要一个文件名"},
      {{"Form_zjpl", "--bogus"}, "无法识别的参数“--bogus”"},
      {{"Form_zjpl",
        "Text2=\xff"
        "1"},
       "第 2 个参数的第 7 个字节起不是有效的 UTF-8（\\xFF）"},
      {{"Form_zjpl", "Text2\n"}, "无法识别的步骤“Text2\\x0A”"},
      {{}, "请给出窗口名称"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    const CliRun r = cli(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(cli({"--bogus"}).status, 2);
}

TEST(Cli, SavesTheStairReportAsTheSaveButtonDoes) {
  const std::string path = std::filesystem::temp_directory_path() /
                           ("zh-cli-report-" + std::to_string(::getpid()) + ".doc");
  const CliRun r = cli({"form_lt", "command1!", "--today", "2003-07-15", "--save-report", path,
                        "--get", "Text15", "--get", "Text6"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "I级 436\n07/15/2003\n");
  const auto expected = zh::report_bytes(file_bytes(ZH_TEST_DATA "/stair/default_report.txt"));
  ASSERT_TRUE(expected);
  EXPECT_EQ(file_bytes(path), *expected);
  std::filesystem::remove(path);

  const CliRun failed = cli({"form_lt", "command1!", "--save-report", "/nonexistent-dir/r.doc"});
  EXPECT_EQ(failed.status, 1);
  const auto j = nlohmann::json::parse(failed.out);
  ASSERT_EQ(j["errors"].size(), 1u);
  EXPECT_EQ(j["errors"][0]["control"], "--save-report");
  EXPECT_EQ(j["errors"][0]["text"],
            "计算书未能保存到“/nonexistent-dir/r.doc”：文件夹不存在，请先建立文件夹或换一个位置。");
}

// A script never overwrites a good report with one that does not belong to
// its inputs: after a stopped action, or inputs changed since the calculation.
TEST(Cli, SavesOnlyAReportThatBelongsToTheInputs) {
  const std::string path = std::filesystem::temp_directory_path() /
                           ("zh-cli-kept-" + std::to_string(::getpid()) + ".doc");
  zh::test::write_bytes(path, "good");
  const struct {
    std::vector<std::string> steps;
    const char* says;
  } cases[] = {
      {{"text1=x", "command1!"}, "有操作未能完成，计算书未保存"},
      {{"command1!", "text1=10"}, "计算书与当前输入不符"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    std::vector<std::string> args = {"form_lt"};
    args.insert(args.end(), c.steps.begin(), c.steps.end());
    args.insert(args.end(), {"--save-report", path});
    const CliRun r = cli(args);
    EXPECT_EQ(r.status, 1);
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_NE(j["errors"].back()["text"].get<std::string>().find(c.says), std::string::npos)
        << r.out;
    EXPECT_EQ(file_bytes(path), "good");
  }
  std::filesystem::remove(path);
}

// Steps that can do nothing are listed, and the run goes on.
TEST(Cli, StepsThatCanDoNothingAreListedAsIgnored) {
  const CliRun r = cli({"form_lt", "text11=100", "command1!", "Command2!", "text1=9"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["ignored"], nlohmann::json::parse(R"([
      {"step": 1, "control": "text11", "why": "控件“text11”未启用"},
      {"step": 4, "control": "text1", "why": "窗口已关闭"}])"));
  EXPECT_EQ(j["closed"], true);
  EXPECT_EQ(j["controls"]["text12"]["text"], "I级 434");
}

// The floor load report, saved in the bytes written independently in GBK.
TEST(Cli, SavesTheFloorLoadReportAsTheSaveButtonDoes) {
  const std::string path = std::filesystem::temp_directory_path() /
                           ("zh-cli-loads-" + std::to_string(::getpid()) + ".doc");
  const CliRun r = cli({"form_lmhz", "Command1!", "--save-report", path});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(file_bytes(path), file_bytes(ZH_TEST_DATA "/loads/default_report.gbk"));
  std::filesystem::remove(path);
}

TEST(Cli, RunsACaseFileWithStepsAfterIt) {
  const TempDir dir;
  const std::string c = dir.file(
      "stair.zhc", R"({"format": 1, "window": "form_lt", "steps": ["command1!", "Text14=150"]})");
  EXPECT_EQ(cli({"--case", c, "--get", "Text15"}).out, "I级 523\n");
  EXPECT_EQ(cli({"--case", c, "Text14=120", "--get", "Text15"}).out, "I级 654\n");
  // A case from a pipe reads as from its file.
  EXPECT_EQ(cli_command("cat " + quoted(c) + " | " ZH_CLI " --case /dev/stdin --get Text15").out,
            "I级 523\n");
  const CliRun other = cli({"Form_zjpl", "--case", c});
  EXPECT_EQ(other.status, 2);
  EXPECT_NE(other.err.find("属于窗口 form_lt，不是 Form_zjpl"), std::string::npos) << other.err;
  const CliRun damaged = cli({"--case", dir.file("bad.zhc", "{\"format\": 1,")});
  EXPECT_EQ(damaged.status, 2);
  EXPECT_NE(damaged.err.find("JSON 格式有误"), std::string::npos) << damaged.err;
}

// A table as spreadsheets write it: quoted cells (a thousands comma, a line
// break), an empty cell that leaves the default, a NAME# column, a bad row
// that is told in its own row while the batch goes on.
TEST(Cli, RunsATableOfCasesRowByRow) {
  const TempDir dir;
  const std::string table = dir.file("beams.csv",
                                     "Text2,Combo1#,Text5\r\n"
                                     "\"1,000\",0,\r\n"
                                     "200,,30\r\n"
                                     "abc,,\r\n"
                                     "200,12,\r\n");
  const CliRun r = cli({"Form_zjpl", "--cases", table, "Command1!"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "Text2,Combo1#,Text5,面钢筋单排最多条数(Text3),底钢筋单排最多条数(Text4),messages,"
            "stopped,ignored\r\n"
            // (1000 - 50 + 21) / 2.5 / 14 and (1000 - 50 + 14) / 2 / 14
            "\"1,000\",0,,27,34,,,\r\n"
            // (200 - 60 + 30) / 2.5 / 20 and (200 - 60 + 20) / 2 / 20
            "200,,30,3,4,,,\r\n"
            "abc,,,,,,“梁宽度”中的“abc”不是有效的数值，计算未能完成。,\r\n"
            "200,12,,,,,“Combo1#”列的“12”不是列表的项号（0 到 8）,\r\n");
}

TEST(Cli, ReadsGbkTablesAndWritesFilesSpreadsheetsRead) {
  const TempDir dir;
  const auto gbk = zh::to_gbk("Text2,Combo1\r\n250,20\r\n");
  ASSERT_TRUE(gbk);
  const std::string table = dir.file("gbk.csv", *gbk);
  const std::string csv = (dir.path / "out.csv").string();
  ASSERT_EQ(
      cli({"Form_zjpl", "--cases", table, "Command1!", "--get", "Text3", "--out", csv}).status, 0);
  EXPECT_EQ(file_bytes(csv),
            "\xEF\xBB\xBF"
            "Text2,Combo1,面钢筋单排最多条数(Text3),messages,stopped,ignored\r\n"
            "250,20,4,,,\r\n");

  const std::string book = (dir.path / "out.xlsx").string();
  ASSERT_EQ(cli({"Form_zjpl", "--cases", table, "Command1!", "--out", book}).status, 0);
  const CliRun sheet = cli_command("unzip -p '" + book + "' xl/worksheets/sheet1.xml");
  const CliRun strings = cli_command("unzip -p '" + book + "' xl/sharedStrings.xml");
  // Numbers are numbers; the header is text, bold.
  EXPECT_NE(sheet.out.find("<c r=\"A2\"><v>250</v></c>"), std::string::npos) << sheet.out;
  EXPECT_NE(sheet.out.find("<c r=\"C2\"><v>4</v></c>"), std::string::npos) << sheet.out;
  EXPECT_NE(strings.out.find("<t>面钢筋单排最多条数(Text3)</t>"), std::string::npos) << strings.out;
}

TEST(Cli, ATableThatNamesNoControlIsAUsageError) {
  const TempDir dir;
  const struct {
    std::string table;
    const char* says;
  } cases[] = {
      {"Text2,Bogus\r\n1,2\r\n", "表格第 2 列的表头“Bogus”不是窗口 Form_zjpl 的控件"},
      {"Text2#\r\n1\r\n", "不是下拉列表"},
      {"", "是空的"},
      {"Text2\r\n\"open", "不是有效的 CSV 文件"},
      {"Text2\r\n\"\"1,5\"\r\n200\r\n", "不是有效的 CSV 文件"},
      {std::string(1000, ',') + "\r\n", "列数超过了"},
      // Bad bytes: a million columns, a NUL (as UTF-16 tables have), neither UTF-8 nor GBK.
      {"Text2" + std::string(1000000, ',') + "\r\n", "列数超过了"},
      {std::string("Text2\r\n1\0"
                   "2\r\n",
                   10),
       "第 9 个字节是空字符（NUL）"},
      {"Text2\r\n\xff\xff\r\n", "既不是 UTF-8 也不是 GBK"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    const CliRun r = cli({"Form_zjpl", "--cases", dir.file("t.csv", c.table), "Command1!"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

// Files that never end, that are no file or are far too large, and an
// argument longer than any program is given: refused in a sentence, having
// read no more than the limit.
TEST(Cli, RefusesInputsNoPersonMeant) {
  const TempDir dir;
  const std::string big = dir.file("big.zhc", "");
  std::filesystem::resize_file(big, (16u << 20) + 1);
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--case", "/dev/zero"}, "算例“/dev/zero”超过了 16 MB 的上限"},
      {{"--case", dir.path.string()}, "这不是普通文件"},
      {{"--case", big}, "有 16777217 字节，超过了 16 MB 的上限"},
      {{"--case", (dir.path / "none.zhc").string()}, "文件不存在"},
      {{"Form_zjpl", "--cases", "/dev/zero"}, "表格“/dev/zero”超过了 256 MB 的上限"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    const CliRun r = cli(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  // The system passes no argument this long to a program: given in-process.
  const std::string step = "Text2=" + std::string(10u << 20, '1');
  const char* argv[] = {"zhuheng-cli", "Form_zjpl", step.c_str()};
  std::ostringstream out, err;
  EXPECT_EQ(zh::run_cli(3, argv, out, err), 2);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "zhuheng-cli: 第 2 个参数长 10485766 字节，超过了 131072 字节的上限\n");
}

// A save that fails (a full disk, a failure between write and rename, a
// folder where nothing can be made, injected so they bite as root too; a
// device, a path through a file, a missing folder) fails the call with exit
// status 1 and the sentence, and the earlier file stays byte for byte with
// nothing left beside it: a report, and a batch's results as CSV or workbook.
TEST(Cli, AFailedSaveExitsOneAndKeepsTheEarlierFile) {
  const TempDir dir;
  const struct {
    const char* name;
    std::vector<std::string> args;  // the target is added after them
    const char* file;
  } saves[] = {
      {"report", {"form_lt", "command1!", "--save-report"}, "stair.doc"},
      {"CSV results", {"Form_zjpl", "--cases", "", "Command1!", "--out"}, "beams.csv"},
      {"workbook results", {"Form_zjpl", "--cases", "", "Command1!", "--out"}, "beams.xlsx"},
  };
  const std::string table = dir.file("table.csv", "Text2\r\n250\r\n");
  const std::filesystem::path folder = dir.path / "out";
  for (const auto& save : saves) {
    const std::string earlier = (folder / save.file).string();
    // Saves to `target` with the earlier file in place; what the call said.
    const auto attempt = [&](const std::string& target, const char* says) {
      std::filesystem::create_directories(folder);
      zh::test::write_bytes(earlier, "earlier");
      std::vector<std::string> args = save.args;
      for (std::string& a : args)
        if (a.empty()) a = table;
      args.push_back(target);
      std::vector<const char*> argv{"zhuheng-cli"};
      for (const std::string& a : args) argv.push_back(a.c_str());
      std::ostringstream out, err;
      EXPECT_EQ(zh::run_cli(static_cast<int>(argv.size()), argv.data(), out, err), 1);
      zh::set_save_fault({});
      EXPECT_NE((out.str() + err.str()).find(says), std::string::npos) << out.str() << err.str();
      EXPECT_EQ(file_bytes(earlier), "earlier");
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
      std::filesystem::remove_all(folder);
    };
    for (const auto& f : zh::test::kSaveFaults) {
      SCOPED_TRACE(std::string(save.name) + " failing at " + f.step);
      zh::set_save_fault([&f](std::string_view step) { return step == f.step ? f.err : 0; });
      attempt(earlier, f.says);
    }
    SCOPED_TRACE(save.name);
    attempt("/dev/full", "这是一个设备");
    attempt(earlier + "/x", "路径中有一部分不是文件夹");
    attempt((folder / "nope" / save.file).string(), "文件夹不存在");
  }
}

}  // namespace
