// zhuheng-cli as a script uses it: the output's shape, each step form, --get
// and the exit codes.
#include "app/cli.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../support/files.hpp"
#include "../support/save_faults.hpp"
#include "app/table.hpp"
#include "app/workbook.hpp"
#include "cli_run.hpp"
#include "core/encoding.hpp"
#include "core/report.hpp"
#include "core/save.hpp"
#include "windows/pictures.hpp"
#include "windows/registry.hpp"

namespace {

using zh::kCellLimit;
using zh::test::cli;
using zh::test::cli_command;
using zh::test::CliRun;
using zh::test::file_bytes;
using zh::test::quoted;
using zh::test::TempDir;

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
  EXPECT_EQ(names, (std::vector<std::string>{"Combo1", "Text2", "Text5", "Command1", "Text3",
                                             "Text4", "Picture1"}));
  // A numeric input carries the values a real member can have.
  EXPECT_EQ(nlohmann::json::parse(r.out)["controls"]["Combo1"],
            (nlohmann::json{
                {"kind", "list"},
                {"text", "20"},
                {"index", -1},
                {"enabled", true},
                {"visible", true},
                {"domain", {{"min", 0}, {"min_in", false}, {"unit", "mm"}, {"usual_max", 50}}}}));
  EXPECT_EQ(nlohmann::json(j["controls"]["Text5"]["domain"]),
            (nlohmann::json{{"min", 0}, {"min_in", true}, {"unit", "mm"}, {"usual_max", 200}}));
  // A button and a result have none.
  EXPECT_FALSE(j["controls"]["Command1"].contains("domain"));
  EXPECT_FALSE(j["controls"]["Text3"].contains("domain"));
  EXPECT_EQ(j["controls"]["Command1"]["kind"], "button");
  EXPECT_EQ(j["controls"]["Text3"]["kind"], "text");
  EXPECT_EQ(j["controls"]["Command1"]["text"], "计算");
  EXPECT_EQ(j["controls"]["Text3"]["text"], "3");
  EXPECT_EQ(j["errors"], nlohmann::ordered_json::array());
  EXPECT_EQ(j["closed"], false);
}

// Every numeric input tells the values a member can have, a count that it
// takes whole numbers, and the usual range past which it is marked; results
// and lists of names do not.
TEST(Cli, NumericInputsCarryTheirDomain) {
  const CliRun r = cli({"Form_fjgj"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto controls = nlohmann::json::parse(r.out)["controls"];
  EXPECT_EQ(
      controls["txt_F"]["domain"],
      (nlohmann::json{{"min", 0}, {"min_in", false}, {"unit", "kN"}, {"usual_max", 1000000}}));
  EXPECT_EQ(controls["cmb_djj"]["domain"],
            (nlohmann::json{
                {"min", 0}, {"min_in", false}, {"max", 90}, {"max_in", false}, {"unit", "°"}}));
  EXPECT_EQ(
      controls["cmb_ngj"]["domain"],
      (nlohmann::json{
          {"min", 1}, {"min_in", true}, {"unit", "肢"}, {"whole", true}, {"usual_max", 100}}));
  EXPECT_FALSE(controls["Txt_gj"].contains("domain"));
  EXPECT_FALSE(controls["cmb_sg"].contains("domain"));
  const auto moments = nlohmann::json::parse(cli({"Form_nd"}).out)["controls"];
  EXPECT_EQ(moments["txt_ms"]["domain"],
            (nlohmann::json{{"unit", "kN·m"}, {"usual_max", 1000000}}));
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
      {{"Form_zjpl", "--today", ""}, "--today 需要一个日期（YYYY-MM-DD）"},
      {{"--list", "extra"}, "--list 后面不能再有别的参数（多了“extra”）"},
      {{"--list", "--get", "Text3"}, "--list 不能和其他选项一起用"},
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

// "--cases -" reads the table from the standard input, a pipe or a file
// given to it, as from the file itself; an empty one is named as such.
TEST(Cli, ReadsABatchTableFromTheStandardInput) {
  const TempDir dir;
  const std::string table = dir.file("t.csv", "member,Text2\r\na,201\r\nb,250\r\n");
  const CliRun file = cli({"Form_zjpl", "--cases", table, "Command1!"});
  ASSERT_EQ(file.status, 0) << file.err;
  const std::string batch = ZH_CLI " Form_zjpl --cases - Command1!";
  EXPECT_EQ(cli_command("cat " + quoted(table) + " | " + batch).out, file.out);
  EXPECT_EQ(cli_command(batch + " < " + quoted(table)).out, file.out);
  const CliRun empty = cli_command(batch + " < /dev/null 2>&1");
  EXPECT_EQ(empty.status, 2);
  EXPECT_NE(empty.out.find("标准输入中的表格是空的，没有表头"), std::string::npos) << empty.out;
}

// A press that stops leaves what it wrote current and marks, control by
// control, the results an earlier press left.
TEST(Cli, ResultsLeftFromAnEarlierPressSaySo) {
  const CliRun r = cli({"Form_fjgj", "Command1!", "cmb_sd=IV级", "Command1!"});
  EXPECT_EQ(r.status, 1);
  const auto control = [&](const std::string& name) {
    const std::size_t at = r.out.find("\"" + name + "\": {");
    return r.out.substr(at, r.out.find('}', at) - at);
  };
  EXPECT_NE(control("txt_dj").find("\"current\": false"), std::string::npos) << r.out;
  EXPECT_EQ(control("Txt_gj").find("\"current\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"current\": false,\n  \"closed\""), std::string::npos) << r.out;
}

// A case keeps the presses a person made with a bad input on the way; they
// are no errors of its replay, which ends where the person was. A later step
// that stops still is one; a case whose last press stopped says so.
TEST(Cli, ACaseReplaysWithoutTheRefusalsOnTheWay) {
  const TempDir dir;
  const std::string c =
      dir.file("beam.zhc", R"({"format": 1, "window": "Form_zjpl", "steps": )"
                           R"(["Text2=x", "Command1!", "Text2=250", "Command1!"]})");
  const CliRun r = cli({"--case", c});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("\"errors\": []"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("\"stopped\""), std::string::npos) << r.out;
  EXPECT_EQ(cli({"--case", c, "--get", "Text3"}).out, "4\n");
  const CliRun later = cli({"--case", c, "Text5=x", "Command1!"});
  EXPECT_EQ(later.status, 1);
  EXPECT_NE(later.out.find("\"step\": 6"), std::string::npos) << later.out;
  const std::string ends = dir.file(
      "ends.zhc", R"({"format": 1, "window": "Form_zjpl", "steps": ["Text2=x", "Command1!"]})");
  const CliRun stopped = cli({"--case", ends});
  EXPECT_EQ(stopped.status, 0);
  EXPECT_NE(stopped.out.find("\"stopped\": {"), std::string::npos) << stopped.out;
  EXPECT_NE(stopped.out.find("\"current\": false"), std::string::npos) << stopped.out;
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

// Tables as spreadsheets also write them: a header ended by empty cells,
// rows of only commas for empty rows (skipped, and counted), and a row wider
// than its header, which stops with a sentence and keeps the header's width.
TEST(Cli, SkipsEmptyRowsAndStopsARowWiderThanItsHeader) {
  const TempDir dir;
  const std::string table = dir.file("beams.csv",
                                     "Text2,,\r\n"
                                     ",,\r\n"
                                     "250,,\r\n"
                                     "300,5,\r\n"
                                     ",\r\n");
  const CliRun r = cli({"Form_zjpl", "--cases", table, "Command1!", "--get", "Text4"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "Text2,底钢筋单排最多条数(Text4),messages,stopped,ignored\r\n"
            "250,5,,,\r\n"
            "300,,,第 2 列在表头之外（表头只有 1 列），这一行未计算,\r\n");
  EXPECT_EQ(r.err, "zhuheng-cli: 跳过了 2 个各格都是空的行。\n");
}

// Cells a spreadsheet would run as formulas start with "'" in a results
// file and on standard output, unless they are plain numbers; in a workbook
// every input is the text typed (no formula, "007" stays "007") and only
// results that are numbers are numbers.
TEST(Cli, NoOutputCellRunsAsAFormulaAndInputsStayAsTyped) {
  const TempDir dir;
  const std::string table = dir.file("cells.csv",
                                     "Text2\r\n"
                                     "=1+1\r\n"
                                     "@SUM(A1:A2)\r\n"
                                     "+1+1\r\n"
                                     "\"=HYPERLINK(\"\"x\"\")\"\r\n"
                                     "\"\t1\"\r\n"
                                     "-5\r\n"
                                     "007\r\n"
                                     "12345678901234567890\r\n");
  const CliRun csv = cli({"Form_zjpl", "--cases", table, "--get", "Text2"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(csv.out,
            "Text2,梁宽度(Text2),messages,stopped,ignored\r\n"
            "'=1+1,'=1+1,,,\r\n"
            "'@SUM(A1:A2),'@SUM(A1:A2),,,\r\n"
            "'+1+1,'+1+1,,,\r\n"
            "\"'=HYPERLINK(\"\"x\"\")\",\"'=HYPERLINK(\"\"x\"\")\",,,\r\n"
            "'\t1,'\t1,,,\r\n"
            "-5,-5,,,\r\n"
            "007,007,,,\r\n"
            "12345678901234567890,12345678901234567890,,,\r\n");
  const std::string csv_file = (dir.path / "out.csv").string();
  ASSERT_EQ(cli({"Form_zjpl", "--cases", table, "--get", "Text2", "--out", csv_file}).status, 0);
  EXPECT_EQ(file_bytes(csv_file), "\xEF\xBB\xBF" + csv.out);

  const std::string book = (dir.path / "out.xlsx").string();
  ASSERT_EQ(cli({"Form_zjpl", "--cases", table, "--get", "Text2", "--out", book}).status, 0);
  const std::string sheet = cli_command("unzip -p '" + book + "' xl/worksheets/sheet1.xml").out;
  EXPECT_EQ(sheet.find("<f>"), std::string::npos) << sheet;
  for (const char* typed :
       {"=1+1", "@SUM(A1:A2)", "+1+1", "=HYPERLINK(\"x\")", "007", "12345678901234567890"}) {
    SCOPED_TRACE(typed);
    EXPECT_NE(sheet.find(std::string("t=\"inlineStr\"><is><t>") + typed + "</t>"),
              std::string::npos);
  }
  // Text2 is a field the window fills, not a result: its "-5" is text too.
  EXPECT_NE(sheet.find("<c r=\"A7\" t=\"inlineStr\"><is><t>-5</t>"), std::string::npos) << sheet;
}

// A batch that asks for the stair's report gets the report the window
// shows, byte for byte (it begins with a line break, so it starts with "'").
TEST(Cli, ABatchAskingForTheReportGetsTheWindowsReport) {
  const TempDir dir;
  const std::string table = dir.file("stairs.csv", "text1\r\n9\r\n");
  const CliRun one = cli({"form_lt", "text1=9", "command1!", "--get", "RichTextBox1"});
  ASSERT_EQ(one.status, 0) << one.err;
  const CliRun batch =
      cli({"form_lt", "--cases", table, "command1!", "--get", "RichTextBox1", "--get", "Text15"});
  ASSERT_EQ(batch.status, 0) << batch.err;
  const std::string report = one.out.substr(0, one.out.size() - 1);  // its line end
  EXPECT_EQ(batch.out, zh::csv_line({"text1", "RichTextBox1", "实际选取钢筋面积(Text15)",
                                     "messages", "stopped", "ignored"}) +
                           zh::csv_line({"9", zh::formula_safe(report), "I级 461", "", "", ""}));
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
  // Written row by row, the strings stand in the sheet itself.
  const CliRun sheet = cli_command("unzip -p '" + book + "' xl/worksheets/sheet1.xml");
  // Results are numbers, inputs the text typed; the header is text, bold.
  EXPECT_NE(sheet.out.find("<c r=\"A2\" t=\"inlineStr\"><is><t>250</t></is></c>"),
            std::string::npos)
      << sheet.out;
  EXPECT_NE(sheet.out.find("<c r=\"C2\"><v>4</v></c>"), std::string::npos) << sheet.out;
  EXPECT_NE(
      sheet.out.find("<c r=\"C1\" s=\"1\" t=\"inlineStr\"><is><t>面钢筋单排最多条数(Text3)</t>"),
      std::string::npos)
      << sheet.out;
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
      // Every fault of the table names its row and column, or its byte.
      {"Text2\r\n\"open", "不是有效的 CSV 文件：第 2 行第 1 列的引号到文件末尾也没有结束"},
      {"Text2\r\n\"\"1,5\"\r\n200\r\n",
       "不是有效的 CSV 文件：第 2 行第 1 列（第 10 个字节）的引号用法有误：带引号的格子里的引号要写"
       "成两个（\"\"），不带引号的格子里不能有引号"},
      {"Text2,Text5\r\n1,a\"b\r\n", "不是有效的 CSV 文件：第 2 行第 2 列（第 17 个字节）"},
      {std::string(1000, ',') + "\r\n", "第 1 行的列数超过了 15 列，多于窗口的控件数"},
      // Bad bytes: a million columns, a NUL (as UTF-16 tables have), neither UTF-8 nor GBK.
      {"Text2" + std::string(1000000, ',') + "\r\n", "第 1 行的列数超过了 15 列"},
      {std::string("Text2\r\n1\0"
                   "2\r\n",
                   10),
       "第 9 个字节是空字符（NUL）"},
      {"Text2\r\n\xff\xff\r\n", "既不是 UTF-8 也不是 GBK 编码的文字（第 8 个字节起是 \\xFF\\xFF）"},
      {"Text2\r\n\xc4\xe3\xc4",
       "既不是 UTF-8 也不是 GBK 编码的文字（文件末尾第 10 个字节起是半个字）"},
      // A header names each control once, in cells that are not empty; the
      // empty cells a spreadsheet ends it with name nothing.
      {"Text2,Combo1#,Text2\r\n1\r\n",
       "表格第 3 列的表头“Text2”与第 1 列“Text2”是同一个控件 Text2，一个控件只能有一列"},
      {"Combo1,Combo1#\r\n1\r\n", "表格第 2 列的表头“Combo1#”与第 1 列“Combo1”是同一个控件 Combo1"},
      {"Text2,,Text5\r\n1\r\n", "表格第 2 列的表头是空的，应写上控件名"},
      {",,\r\n1\r\n", "表格的表头（第 1 行）是空的，应写上控件名"},
      // Shorter than a byte-order mark, read on to its end twice over.
      {"A", "表格第 1 列的表头“A”不是窗口 Form_zjpl 的控件"},
      {",", "表格的表头（第 1 行）是空的，应写上控件名"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    const CliRun r = cli({"Form_zjpl", "--cases", dir.file("t.csv", c.table), "Command1!"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

// The kind of results file is chosen by its extension, in any case; a name
// with another one, or none, is a usage error before any row runs.
TEST(Cli, TheResultsFileIsChosenByItsExtension) {
  const TempDir dir;
  const std::string table = dir.file("t.csv", "Text2\r\n250\r\n");
  const struct {
    const char* file;
    const char* begins;  // what the file begins with, or nullptr for a usage error
  } cases[] = {
      {"UP.XLSX", "PK"},  {"r.Csv", "\xEF\xBB\xBF"}, {"noext", nullptr},
      {"r.txt", nullptr}, {"r.csv.bak", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string out = (dir.path / c.file).string();
    const CliRun r = cli({"Form_zjpl", "--cases", table, "Command1!", "--out", out});
    if (c.begins) {
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(file_bytes(out).substr(0, std::string_view(c.begins).size()), c.begins);
      continue;
    }
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "zhuheng-cli: --out 的文件名应以 .csv 或 .xlsx 结尾（大小写均可），“" + out +
                         "”不是；请写明要哪一种结果表\n");
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

// Past a sheet's rows the results go on in sheets "结果 2", "结果 3", each
// with the header (the sheet's size is made small here); a character no
// workbook holds becomes U+FFFD (in the input and in the sentence that
// quotes it) and a cell past the limit is cut with a mark, both told.
TEST(Cli, AWorkbookNeverDropsOrBreaksARow) {
  const TempDir dir;
  const std::string long_cell(kCellLimit + 10, '9');
  const std::string table = dir.file("t.csv",
                                     "Text2\r\n201\r\n202\r\n203\r\n204\r\n2\xEF\xBF\xBE"
                                     "05\r\n" +
                                         long_cell + "\r\n");
  const std::string book = (dir.path / "out.xlsx").string();
  zh::set_sheet_rows(3);  // the header and two rows
  const char* argv[] = {"zhuheng-cli", "Form_zjpl", "--cases", table.c_str(), "Command1!",
                        "--get",       "Text4",     "--out",   book.c_str()};
  std::ostringstream out, err;
  const int status = zh::run_cli(9, argv, out, err);
  zh::set_sheet_rows(0);
  EXPECT_EQ(status, 1);  // the last two rows are no numbers
  EXPECT_EQ(
      err.str(),
      "zhuheng-cli: 工作簿不能存放的 2 个字符已换成“\xEF\xBF\xBD”。\n"
      "zhuheng-cli: 1 个格子超过了工作簿每格 32767 个字符的上限，已截断，以“…（已截断）”结尾。\n");
  const std::string workbook = cli_command("unzip -p '" + book + "' xl/workbook.xml").out;
  EXPECT_NE(workbook.find("<sheet name=\"结果\" sheetId=\"1\""), std::string::npos) << workbook;
  EXPECT_NE(workbook.find("<sheet name=\"结果 2\" sheetId=\"2\""), std::string::npos) << workbook;
  EXPECT_NE(workbook.find("<sheet name=\"结果 3\" sheetId=\"3\""), std::string::npos) << workbook;
  const struct {
    int sheet;
    std::vector<std::string> has;
  } sheets[] = {
      {1, {"<t>Text2</t>", "<t>201</t>", "<v>4</v>", "<t>202</t>"}},
      {2, {"<t>Text2</t>", "<t>203</t>", "<t>204</t>"}},
      {3,
       {"<t>Text2</t>",
        "<t>2\xEF\xBF\xBD"
        "05</t>",
        std::string(kCellLimit - 6, '9') + "…（已截断）</t>"}},
  };
  for (const auto& sh : sheets) {
    SCOPED_TRACE(sh.sheet);
    const std::string xml = cli_command("unzip -p '" + book + "' xl/worksheets/sheet" +
                                        std::to_string(sh.sheet) + ".xml")
                                .out;
    for (const std::string& h : sh.has)
      EXPECT_NE(xml.find(h), std::string::npos) << h.substr(0, 40);
    EXPECT_EQ(xml.find("\xEF\xBF\xBE"), std::string::npos);
  }
  EXPECT_NE(cli_command("unzip -l '" + book + "'").out.find("xl/worksheets/sheet3.xml"),
            std::string::npos);
  EXPECT_EQ(cli_command("unzip -l '" + book + "'").out.find("xl/worksheets/sheet4.xml"),
            std::string::npos);
}

// Standard output is checked as a file is: a full disk or a closed output
// fails the call with a sentence, for a batch, --list and one window alike;
// a reader who stops early (`| head`) is no failure.
TEST(Cli, AFailedWriteToStandardOutputIsNoSuccess) {
  const TempDir dir;
  std::string rows = "Text2\r\n";
  for (int i = 0; i < 20000; ++i) rows += std::to_string(200 + i % 300) + "\r\n";
  const std::string table = dir.file("t.csv", rows);
  const std::string batch =
      std::string(ZH_CLI) + " Form_zjpl --cases " + quoted(table) + " Command1!";
  const std::string err = (dir.path / "err").string();
  const struct {
    std::string command;
    int status;
    std::string says;  // all of stderr
  } cases[] = {
      {batch + " >/dev/full", 1,
       "zhuheng-cli: 结果未能写到标准输出：磁盘已满，请腾出空间或换一个位置保存；表格第 2 "
       "行起的结果"
       "没有写全。\n"},
      {batch + " >&-", 1,
       "zhuheng-cli: 结果未能写到标准输出：标准输出没有打开；表格第 2 行起的结果没有写全。\n"},
      {ZH_CLI " --list >/dev/full", 1,
       "zhuheng-cli: 结果未能写到标准输出：磁盘已满，请腾出空间或换一个位置保存。\n"},
      {ZH_CLI " Form_zjpl Command1! >&-", 1,
       "zhuheng-cli: 结果未能写到标准输出：标准输出没有打开。\n"},
      {ZH_CLI " --version >/dev/full", 1,
       "zhuheng-cli: 结果未能写到标准输出：磁盘已满，请腾出空间或换一个位置保存。\n"},
      {"set -o pipefail; " + batch + " | head -c 10 >/dev/null", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const CliRun r = cli_command("bash -c " + quoted(c.command + " 2>" + err));
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(file_bytes(err), c.says);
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
    // A results file is named by its extension: the device is reached through
    // a link that has it.
    const std::string ext = std::filesystem::path(save.file).extension();
    const std::filesystem::path device = dir.path / ("full" + ext);
    if (!std::filesystem::is_symlink(device)) std::filesystem::create_symlink("/dev/full", device);
    attempt(ext == ".doc" ? "/dev/full" : device.string(), "这是一个设备");
    attempt(earlier + "/x" + ext, "路径中有一部分不是文件夹");
    attempt((folder / "nope" / save.file).string(), "文件夹不存在");
  }
}

}  // namespace

// A calculation sheet of one window, by the file's extension, with the title
// block from the options; a stopped press still writes one that says so.
TEST(CliSheets, OneWindowWritesItsSheetInTheFormItsNameAsks) {
  TempDir dir;
  const std::string json = (dir.path / "KL1.JSON").string();
  const CliRun r = cli({"Form_zjpl",       "Command1!",  "--sheet",         json,
                        "--project",       "一号楼",     "--member",        "KL-1",
                        "--today",         "2003-07-15", "--designer",      "张三",
                        "--designer-date", "2003-07-15", "--checker",       "李四",
                        "--reviewer",      "王五",       "--reviewer-date", "2003-07-20",
                        "--approver",      "赵六",       "--approver-date", "2003-07-21"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto j = nlohmann::json::parse(file_bytes(json));
  EXPECT_EQ(j["window"], "Form_zjpl");
  EXPECT_EQ(j["today"], "2003-07-15");
  EXPECT_EQ(j["project"], (nlohmann::json{{"name", "一号楼"},
                                          {"member", "KL-1"},
                                          {"designer", "张三"},
                                          {"checker", "李四"},
                                          {"reviewer", "王五"},
                                          {"approver", "赵六"},
                                          {"designer_date", "2003-07-15"},
                                          {"checker_date", ""},
                                          {"reviewer_date", "2003-07-20"},
                                          {"approver_date", "2003-07-21"}}));
  EXPECT_EQ(j["lines"][1]["symbol"], "m_底");
  EXPECT_EQ(j["lines"][1]["result"], 4);

  const std::string text = (dir.path / "stopped.txt").string();
  const CliRun stopped = cli({"Form_zjpl", "Text5=150", "Command1!", "--sheet", text});
  EXPECT_EQ(stopped.status, 1);
  EXPECT_NE(file_bytes(text).find("计算未完成"), std::string::npos);

  // A date of signing is a day, or nothing until it is signed.
  const CliRun day =
      cli({"Form_zjpl", "Command1!", "--sheet", text, "--checker-date", "2003-02-29"});
  EXPECT_EQ(day.status, 2);
  EXPECT_NE(day.err.find("--checker-date 的日期“2003-02-29”有误"), std::string::npos) << day.err;

  const CliRun pdf = cli({"Form_zjpl", "Command1!", "--sheet", (dir.path / "a.pdf").string()});
  EXPECT_EQ(pdf.status, 2);
  EXPECT_NE(pdf.err.find(".json、.txt、.md 或 .html"), std::string::npos) << pdf.err;
  EXPECT_FALSE(std::filesystem::exists(dir.path / "a.pdf"));
}

// Every window's sheet from the command line carries its pictures as the
// window's does: inline SVG in the HTML, the SVG with its size in the JSON,
// and for Markdown an SVG file beside the sheet that it links.
TEST(CliSheets, SheetsCarryTheWindowsPictures) {
  TempDir dir;
  for (const zh::WindowEntry& w : zh::windows()) {
    SCOPED_TRACE(w.name);
    const std::unique_ptr<zh::Form> form = w.make();
    std::vector<std::string> args = {w.name};
    std::size_t pictures = 0;
    for (const zh::Control& c : form->controls()) {
      if (c.kind == zh::Kind::Button && c.options.calculates && args.size() == 1)
        args.push_back(c.name + "!");
      pictures += c.kind == zh::Kind::Picture && zh::find_picture(*form, c) ? 1 : 0;
    }
    const std::string html = (dir.path / (w.name + ".html")).string();
    args.insert(args.end(), {"--sheet", html});
    cli(args);
    const std::string page = file_bytes(html);
    std::size_t svgs = 0;
    for (std::size_t at = 0; (at = page.find("<svg xmlns=", at)) != std::string::npos; ++at) ++svgs;
    EXPECT_EQ(svgs, pictures);
  }

  const std::string json = (dir.path / "kkl.json").string(),
                    md = (dir.path / "孔 洞(1).md").string();
  ASSERT_EQ(cli({"Form_kkl", "cmd_js!", "--sheet", json}).status, 0);
  const auto j = nlohmann::json::parse(file_bytes(json));
  ASSERT_EQ(j["pictures"].size(), 2u);
  EXPECT_EQ(j["pictures"][0]["caption"], "圆孔位置及补强钢筋示意");
  EXPECT_EQ(j["pictures"][0]["width"], 400);
  EXPECT_EQ(j["pictures"][0]["height"], 258);
  EXPECT_EQ(j["pictures"][1]["svg"].get<std::string>().rfind("<svg", 0), 0u);

  ASSERT_EQ(cli({"Form_kkl", "cmd_js!", "--sheet", md}).status, 0);
  const std::string sheet = file_bytes(md);
  EXPECT_NE(sheet.find("![圆孔位置及补强钢筋示意](孔%20洞%281%29-1.svg)"), std::string::npos)
      << sheet;
  EXPECT_NE(sheet.find("![相邻圆孔示意](孔%20洞%281%29-2.svg)"), std::string::npos);
  EXPECT_EQ(file_bytes(dir.path / "孔 洞(1)-2.svg"), j["pictures"][1]["svg"].get<std::string>());
}

// A batch writes one sheet a row into the folder, named by the member column
// (which names no control) or else by the row number.
TEST(CliSheets, ABatchWritesOneSheetARowNamedByItsMember) {
  TempDir dir;
  const std::string table = (dir.path / "cases.csv").string();
  {
    std::ofstream t(table);
    t << "member,Text2\nKL-1,200\n,300\nKL/2,250\nKL-1,400\n";
  }
  const std::string out = (dir.path / "sheets").string();
  const CliRun r = cli({"Form_zjpl", "Command1!", "--cases", table, "--sheets", out, "--sheet-form",
                        "md", "--project", "一号楼"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("KL-1,200"), std::string::npos) << r.out;
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(out))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  // Each sheet with its picture beside it, named after it; the folder's
  // index and summary.
  EXPECT_EQ(names, (std::vector<std::string>{"KL-1-1.svg", "KL-1.md", "KL-1_第5行-1.svg",
                                             "KL-1_第5行.md", "KL_2-1.svg", "KL_2.md", "index.html",
                                             "summary.csv", "第3行-1.svg", "第3行.md"}));
  const std::string sheet = file_bytes(std::filesystem::path(out) / "KL_2.md");
  EXPECT_NE(sheet.find("| 工程名称 | 一号楼 |"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("| 构件编号 | KL/2 |"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("梁宽度 b：250 mm"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("![梁截面单排纵筋示意](KL_2-1.svg)"), std::string::npos) << sheet;
  EXPECT_EQ(file_bytes(std::filesystem::path(out) / "KL_2-1.svg").rfind("<svg", 0), 0u);

  const CliRun bad = cli({"Form_zjpl", "--cases", table, "--sheets", out, "--sheet-form", "pdf"});
  EXPECT_EQ(bad.status, 2);
  const CliRun lone = cli({"Form_zjpl", "--sheets", out});
  EXPECT_EQ(lone.status, 2);
}

// A folder of sheets is made durable once, after its last file is in place,
// not a sync a file: a run says it is done only once that sync succeeded,
// and a sync that fails is an error, the files in place whole.
TEST(CliSheets, ABatchMakesItsFolderDurableOnceAtTheEnd) {
  TempDir dir;
  const std::string table = (dir.path / "cases.csv").string();
  zh::test::write_bytes(table, "member,Text2\nKL-1,200\nKL-2,300\nKL-3,250\n");
  const std::string out = (dir.path / "sheets").string();
  const std::string results = (dir.path / "results.csv").string();
  const std::vector<const char*> argv{"zhuheng-cli",   "Form_zjpl",    "Command1!", "--cases",
                                      table.c_str(),   "--sheets",     out.c_str(), "--out",
                                      results.c_str(), "--sheet-form", "json"};
  for (const int fails : {0, EIO}) {
    SCOPED_TRACE(fails);
    int syncs = 0;
    zh::set_save_fault([&](std::string_view step) {
      if (step != "sync") return 0;
      ++syncs;
      return fails;
    });
    std::ostringstream o, e;
    const int status = zh::run_cli(static_cast<int>(argv.size()), argv.data(), o, e);
    zh::set_save_fault({});
    EXPECT_EQ(syncs, 1);
    EXPECT_EQ(status, fails ? 1 : 0) << e.str();
    EXPECT_EQ(e.str().find("读写设备出错") != std::string::npos, fails != 0) << e.str();
    for (const char* name : {"KL-1.json", "KL-2.json", "KL-3.json"})
      EXPECT_TRUE(
          nlohmann::json::parse(file_bytes(std::filesystem::path(out) / name)).contains("lines"));
    EXPECT_NE(file_bytes(results).find("KL-3,250"), std::string::npos);
  }
}
