// What a script can trust zhuheng-cli's files with: saves go only where a
// path leads by the shared-folder rule, a standard stream is written where it
// stands, every row gets its own sheet, a table that changes during a batch
// is told, control characters never reach a title block or a terminal raw,
// and a failed write exits 1 with a sentence in Chinese.
#include "../support/files.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>

#include "../support/other_user.hpp"
#include "app/cli.hpp"
#include "app/table.hpp"
#include "cli_run.hpp"
#include "core/report.hpp"
#include "core/save.hpp"

namespace zh {
namespace {

namespace fs = std::filesystem;
using test::cli;
using test::cli_command;
using test::CliRun;
using test::file_bytes;
using test::quoted;
using test::TempDir;
using test::write_bytes;

std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// zhuheng-cli run in this process, its standard output going to `out`.
CliRun in_process(const std::vector<std::string>& args, std::ostream& out) {
  std::vector<const char*> argv{"zhuheng-cli"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream err;
  CliRun r;
  r.status = run_cli(static_cast<int>(argv.size()), argv.data(), out, err);
  r.err = err.str();
  return r;
}

CliRun in_process(const std::vector<std::string>& args) {
  std::ostringstream out;
  CliRun r = in_process(args, out);
  r.out = out.str();
  return r;
}

// User B's link in a sticky folder everyone may write in, to a folder only
// root may enter: root's saves through it, as the file's folder or as the
// sheets' folder (or a folder to be made below it), are refused, and nothing
// in that folder changes.
TEST(CliFiles, ALinkPlantedInASharedFolderIsFollowedByNoSave) {
  if (!test::running_as_root())
    GTEST_SKIP() << "a link of another user needs root to become that user: checked when root "
                    "runs the tests";
  const TempDir dir;
  const fs::path shared = dir.path / "shared", priv = dir.path / "priv";
  fs::create_directory(shared);
  fs::create_directory(priv);
  ASSERT_EQ(::chmod(dir.path.c_str(), 0755), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  ASSERT_EQ(::chmod(priv.c_str(), 0700), 0);
  write_bytes(priv / "victim.txt", "keep");
  write_bytes(priv / "victim.csv", "keep");
  const fs::path link = shared / "dir2";
  ASSERT_EQ(
      test::as_user(test::kSomeoneElse, test::kSomeoneElse,
                    [&] { return ::symlink(priv.c_str(), link.c_str()) == 0 ? "" : "no link"; }),
      "");
  const std::string table = dir.file("t.csv", "member,Text2\r\nvictim,200\r\n");
  const std::vector<std::vector<std::string>> runs = {
      {"form_lt", "command1!", "--save-report", (link / "victim.txt").string()},
      {"Form_zjpl", "Command1!", "--sheet", (link / "victim.txt").string()},
      {"Form_zjpl", "--cases", table, "Command1!", "--out", (link / "victim.csv").string()},
      {"Form_zjpl", "--cases", table, "Command1!", "--sheets", link.string()},
      {"Form_zjpl", "--cases", table, "Command1!", "--sheets", (link / "new").string()},
  };
  for (const auto& args : runs) {
    SCOPED_TRACE(args[args.size() - 2] + " " + args.back());
    const CliRun r = cli(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE((r.out + r.err).find("符号链接“" + link.string() + "”属于uid 为 65533 的用户"),
              std::string::npos)
        << r.out << r.err;
  }
  EXPECT_EQ(names_in(priv), (std::vector<std::string>{"victim.csv", "victim.txt"}));
  EXPECT_EQ(file_bytes(priv / "victim.txt"), "keep");
  EXPECT_EQ(file_bytes(priv / "victim.csv"), "keep");
}

// Every row gets its own sheet: a name a member or an earlier row already
// took (names that differ only in case are one file on many disks) gets the
// row's number, and a name made so that is taken too gets a count; names
// Windows keeps for devices, and a dot or blank at the end, are made safe.
TEST(CliFiles, EveryRowGetsASheetOfItsOwn) {
  const TempDir dir;
  const std::string table = dir.file("m.csv",
                                     "member,Text2\n第3行,201\n,202\ny,203\ny_第6行,204\ny,205\n"
                                     "Y,206\nCON,207\nnul.x,208\nKL. ,209\na:b?,210\n");
  const fs::path sheets = dir.path / "sheets";
  const CliRun r = cli({"Form_zjpl", "--cases", table, "Command1!", "--sheets", sheets.string(),
                        "--sheet-form", "txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(names_in(sheets),
            (std::vector<std::string>{"CON_.txt", "KL__.txt", "Y_第7行.txt", "a_b_.txt",
                                      "index.html", "nul_.x.txt", "summary.csv", "y.txt",
                                      "y_第6行.txt", "y_第6行_2.txt", "第3行.txt", "第3行_2.txt"}));
  // Each holds its own row.
  EXPECT_NE(file_bytes(sheets / "第3行_2.txt").find("梁宽度 b：202 mm"), std::string::npos);
  EXPECT_NE(file_bytes(sheets / "y_第6行_2.txt").find("梁宽度 b：205 mm"), std::string::npos);
}

// "-", /dev/stdout, /dev/stderr and a link to one of them write to that
// stream where it stands, after what was written to it before, as a pipe is
// written: the file the stream was sent to is never replaced.
TEST(CliFiles, AStandardStreamIsWrittenWhereItStands) {
  const TempDir dir;
  const std::string table = dir.file("t.csv", "Text2\r\n250\r\n");
  fs::create_symlink("/dev/stdout", dir.path / "link.doc");
  const auto report = report_bytes(file_bytes(ZH_TEST_DATA "/stair/default_report.txt"));
  ASSERT_TRUE(report);
  const std::string stair =
      std::string(ZH_CLI) + " form_lt command1! --today 2003-07-15 --get Text15";
  const std::string batch =
      std::string(ZH_CLI) + " Form_zjpl --cases " + quoted(table) + " Command1! --get Text4";
  const std::string rows =
      "Text2,底钢筋单排最多条数(Text4),messages,stopped,ignored\r\n250,5,,,\r\n";
  const struct Case {
    std::string command;
    std::string out, err;  // what the redirected streams hold after "first"
  } cases[] = {
      {stair + " --save-report /dev/stdout", *report + "I级 436\n", ""},
      {stair + " --save-report -", *report + "I级 436\n", ""},
      {stair + " --save-report " + quoted((dir.path / "link.doc").string()), *report + "I级 436\n",
       ""},
      {stair + " --save-report /dev/stderr", "I级 436\n", *report},
      {batch + " --out /dev/stdout", rows, ""},
      {batch + " --out -", rows, ""},
      {batch + " --out /dev/stderr", "", rows},
  };
  const std::string out = (dir.path / "out.txt").string(), err = (dir.path / "err.txt").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const CliRun r = cli_command("{ echo first; echo first >&2; " + c.command + "; } >" +
                                 quoted(out) + " 2>" + quoted(err));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(file_bytes(out), "first\n" + c.out);
    EXPECT_EQ(file_bytes(err), "first\n" + c.err);
  }
  // A sheet to a stream is in the form --sheet-form names.
  const CliRun sheet =
      cli_command("{ echo first; " + std::string(ZH_CLI) +
                  " Form_zjpl Command1! --sheet - --sheet-form json --get Text4; } "
                  "2>&1 >" +
                  quoted(out));
  EXPECT_EQ(sheet.status, 0) << sheet.out;
  const std::string got = file_bytes(out);
  EXPECT_TRUE(got.starts_with("first\n{")) << got;
  EXPECT_NE(got.find("\"window\": \"Form_zjpl\""), std::string::npos) << got;
  EXPECT_TRUE(got.ends_with("}\n4\n")) << got;
}

// A table another program changes while the batch runs: the second reading
// compares each block of the file with what the first one checked before
// any of its rows runs, so no row is ever made of other bytes (a row cut off
// in a cell never runs as a complete one). The rows before the block that
// changed reach standard output; the sentence says from which row on nothing
// was computed, and a results file is not saved at all.
TEST(CliFiles, ATableThatChangesDuringTheBatchIsTold) {
  const TempDir dir;
  std::string bytes = "Text2\n";
  for (int i = 0; i < 40000; ++i) bytes += "1224\n";
  constexpr std::size_t kBlock = 1 << 16;  // the block the reader compares
  const struct Case {
    const char* name;
    std::function<void(const fs::path&)> change;
    std::size_t block;  // the first block that differs
  } cases[] = {
      {"cut off in a cell", [](const fs::path& p) { fs::resize_file(p, 100002); }, 1},
      {"cut off where a block ends", [](const fs::path& p) { fs::resize_file(p, 2 * kBlock); }, 2},
      {"a digit changed",
       [](const fs::path& p) {
         const int fd = ::open(p.c_str(), O_WRONLY);
         if (::pwrite(fd, "9", 1, 150001) != 1) ADD_FAILURE() << "no change";
         ::close(fd);
       },
       2},
      {"rows added", [](const fs::path& p) { std::ofstream(p, std::ios::app) << "1224\n1224\n"; },
       3},
  };
  const std::string row = "1224,29,,,\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string table = dir.file("t.csv", bytes);
    const auto first = static_cast<std::size_t>(
        std::count(bytes.begin(), bytes.begin() + static_cast<long>(c.block * kBlock), '\n') + 1);
    const std::string from = "第 " + std::to_string(first) + " 行";
    const std::string changed = "zhuheng-cli: 表格“" + table + "”在检查之后被改动了：" + from +
                                "起与检查时读到的不同，" + from + "起没有计算；";
    // On standard output: the table changes when the first rows are written.
    struct Tripwire : std::stringbuf {
      std::function<void()> change;
      int sync() override {
        if (change) std::exchange(change, nullptr)();
        return 0;
      }
    } written;
    written.change = [&] { c.change(table); };
    std::ostream out(&written);
    const CliRun r =
        in_process({"Form_zjpl", "--cases", table, "Command1!", "--get", "Text4"}, out);
    EXPECT_EQ(r.status, 1);
    std::string expected = "Text2,底钢筋单排最多条数(Text4),messages,stopped,ignored\r\n";
    for (std::size_t i = 2; i < first; ++i) expected += row;
    EXPECT_TRUE(written.str() == expected)
        << written.str().size() << " bytes, not " << expected.size();
    EXPECT_EQ(r.err, changed + "表格" + from + "起的结果没有写出。\n");
    // To a results file, which keeps what it held.
    write_bytes(table, bytes);
    const std::string results = dir.file("r.csv", "earlier");
    set_save_fault([&, armed = true](std::string_view step) mutable {
      if (step == "write" && std::exchange(armed, false)) c.change(table);
      return 0;
    });
    const CliRun saved = in_process({"Form_zjpl", "--cases", table, "Command1!", "--out", results});
    set_save_fault({});
    EXPECT_EQ(saved.status, 1);
    EXPECT_EQ(saved.err, changed + "结果表没有保存到“" + results + "”。\n");
    EXPECT_EQ(file_bytes(results), "earlier");
  }
}

// A line break or an escape in a title-block value is refused: it would forge
// the sheet's lines ("三、计算结果 …") or a terminal. What a field holds is shown
// with its control characters escaped, on a terminal and in CSV alike.
TEST(CliFiles, ControlCharactersNeverReachATitleBlockOrATerminalRaw) {
  const TempDir dir;
  const std::string sheet = (dir.path / "s.txt").string();
  const struct {
    const char* option;
    const char* value;
    const char* shown;
    const char* found;
  } options[] = {
      {"--project", "一号楼\n三、计算结果", "一号楼\\x0A三、计算结果", "\\x0A"},
      {"--member", "KL\x1b[2J", "KL\\x1B[2J", "\\x1B"},
      {"--designer", "张\r三", "张\\x0D三", "\\x0D"},
      {"--checker", "李\t四", "李\\x09四", "\\x09"},
      {"--approver", "赵\x7f六", "赵\\x7F六", "\\x7F"},
  };
  for (const auto& o : options) {
    SCOPED_TRACE(o.option);
    const CliRun r = cli({"Form_zjpl", "Command1!", "--sheet", sheet, o.option, o.value});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, std::string("zhuheng-cli: ") + o.option + " 的“" + o.shown +
                         "”中有控制字符（" + o.found + "），不能写进计算书的标题栏；请去掉它\n");
    EXPECT_FALSE(fs::exists(sheet));
  }
  // A batch's member cell: that row is refused and gets no sheet.
  const std::string table =
      dir.file("t.csv", "member,Text2\r\n\"KL\n1\",200\r\nKL-2,\x1b[31m200\r\nKL-3,250\r\n");
  const fs::path sheets = dir.path / "sheets";
  const CliRun batch = cli(
      {"Form_zjpl", "--cases", table, "Command1!", "--get", "Text4", "--sheets", sheets.string()});
  EXPECT_EQ(batch.status, 1);
  EXPECT_EQ(batch.out,
            "member,Text2,底钢筋单排最多条数(Text4),messages,stopped,ignored\r\n"
            "\"KL\n1\",200,,,构件编号（member 列）“KL\\x0A1”中有控制字符（\\x0A），不能写进计算书的"
            "标题栏，这一行未计算,\r\n"
            "KL-2,\\x1B[31m200,,,“梁宽度”中的“\\x1B[31m200”不是有效的数值，计算未能完成。,\r\n"
            "KL-3,250,5,,,\r\n");
  EXPECT_EQ(names_in(sheets),
            (std::vector<std::string>{"KL-2.html", "KL-3.html", "index.html", "summary.csv"}));
  // One window's texts and sentences on a terminal.
  const CliRun one = cli({"Form_zjpl", "Text2=\x1b[31m", "Command1!", "--get", "Text2"});
  EXPECT_EQ(one.status, 1);
  EXPECT_EQ(one.out, "\\x1B[31m\n");
  EXPECT_EQ(one.err, "zhuheng-cli: “梁宽度”中的“\\x1B[31m”不是有效的数值，计算未能完成。\n");
  // The JSON escapes DEL and the C1 controls as it escapes the others.
  const CliRun json = cli({"Form_zjpl", "Text2=\x1b\x7f\xc2\x9b·"});
  EXPECT_NE(json.out.find(R"("text": "\u001b\u007f\u009b·")"), std::string::npos) << json.out;
}

// A batch of the floor loads holds the loads its report gives: D, L and P,
// as the report writes them; a row that stopped has none.
TEST(CliFiles, AFloorLoadBatchHoldsTheReportsLoads) {
  const TempDir dir;
  const std::string table = dir.file("t.csv", "txt_h,cmb_hhz#\r\n120,8\r\nabc,\r\n");
  const CliRun r = cli({"form_lmhz", "--cases", table, "Command1!"});
  EXPECT_EQ(r.status, 1);
  // The report of the first row's inputs, and its numbers.
  const std::string report =
      cli({"form_lmhz", "txt_h=120", "cmb_hhz#8", "Command1!", "--get", "RichTextBox1"}).out;
  const auto value = [&](const std::string& label) {
    const std::size_t at = report.find(label + " = ");
    const std::size_t from = at + label.size() + 3;
    return report.substr(from, report.find(' ', from) - from);
  };
  const std::string D = value("恒载总标准值"), L = value("活载总标准值"),
                    P = value("(恒载+活载总设计值)/1.25（适用于TBSA）");
  EXPECT_EQ(D + " " + L + " " + P, "4.9 12 18.144");
  EXPECT_EQ(r.out,
            "txt_h,cmb_hhz#,恒载总标准值(D),活载总标准值(L),(恒载+活载总设计值)/1.25(P),messages,"
            "stopped,ignored\r\n"
            "120,8," +
                D + "," + L + "," + P +
                ",,,\r\n"
                "abc,,,,,,“楼板厚度”中的“abc”不是有效的数值，计算未能完成。,\r\n");
}

// A sheet that cannot be saved (here its name is a folder) ends the batch:
// the rows before it reach standard output, and the sentence says from which
// row on nothing was written.
TEST(CliFiles, RowsBeforeAFailedSheetReachStandardOutput) {
  const TempDir dir;
  const std::string table = dir.file("t.csv", "member,Text2\r\na,200\r\nx,250\r\nb,300\r\n");
  const fs::path sheets = dir.path / "sheets";
  fs::create_directories(sheets / "x.html");
  const CliRun r = cli(
      {"Form_zjpl", "--cases", table, "Command1!", "--get", "Text4", "--sheets", sheets.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "member,Text2,底钢筋单排最多条数(Text4),messages,stopped,ignored\r\na,200,4,,,\r\n");
  EXPECT_EQ(r.err, "zhuheng-cli: 计算书未能保存到“" + (sheets / "x.html").string() +
                       "”：这是一个文件夹，文件未写入。表格第 3 行起的结果没有写出。\n");
}

// A cell is typed and echoed as it stands, blanks at its edges included; a
// header's names are read without them. A second member column is a usage
// error, as a second column of one control is.
TEST(CliFiles, CellsAreEchoedAsTheyStand) {
  const TempDir dir;
  const CliRun r = cli({"Form_zjpl", "--cases", dir.file("t.csv", "Text2 , member\r\n 250 ,a \r\n"),
                        "Command1!", "--get", "Text4"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "\"Text2 \",\" member\",底钢筋单排最多条数(Text4),messages,stopped,ignored\r\n"
            "\" 250 \",\"a \",5,,,\r\n");
  const CliRun twice =
      cli({"Form_zjpl", "--cases", dir.file("u.csv", "member,Text2,member\r\na,1,b\r\n")});
  EXPECT_EQ(twice.status, 2);
  EXPECT_EQ(twice.err,
            "zhuheng-cli: 表格第 3 列的表头“member”与第 1 列都是构件编号（member）列，一个表格只能"
            "有一列\n");
}

// A write that fails exits 1 with a sentence in Chinese, also before any
// row runs: a sheets folder the user may not make, a temporary folder too
// full to keep a table read from a pipe.
TEST(CliFiles, AFailedWriteBeforeAnyRowExitsOneInChinese) {
  const TempDir dir;
  const std::string table = dir.file("t.csv", "Text2\r\n250\r\n");
  const fs::path locked = dir.path / "locked";
  fs::create_directory(locked);
  const std::string sheets = (locked / "sheets").string();
  const auto attempt = [&](const std::string& program) {
    const CliRun r = cli({"Form_zjpl", "--cases", table, "Command1!", "--sheets", sheets}, program);
    const std::string says = "zhuheng-cli: 计算书文件夹“" + sheets +
                             "”未能建立：没有写入权限，请换一个文件夹保存。没有计算任何行。\n";
    if (r.status == 1 && r.err == says && r.out.empty()) return std::string();
    return "status " + std::to_string(r.status) + ": " + r.err + r.out;
  };
  if (test::running_as_root()) {
    ASSERT_EQ(::chmod(dir.path.c_str(), 0755), 0);
    // Nobody may not enter the build tree (root's home is closed to others):
    // it runs a copy of the program from the scratch folder.
    const fs::path program = dir.path / "zhuheng-cli";
    fs::copy_file(ZH_CLI, program);
    EXPECT_EQ(test::as_nobody([&] { return attempt(program.string()); }), "");
  } else {
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(attempt(ZH_CLI), "");
  }
  // A table from a pipe is kept in TMPDIR for its second reading.
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  ASSERT_EQ(::write(pipe_fds[1], "Text2\r\n250\r\n", 12), 12);
  ::close(pipe_fds[1]);
  const std::string piped = "/dev/fd/" + std::to_string(pipe_fds[0]);
  set_save_fault([](std::string_view step) { return step == "write" ? ENOSPC : 0; });
  const CliRun full = in_process({"Form_zjpl", "--cases", piped, "Command1!"});
  set_save_fault({});
  ::close(pipe_fds[0]);
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.out, "");
  EXPECT_EQ(full.err, "zhuheng-cli: 无法暂存表格“" + piped + "”：临时文件夹“" + temp_folder() +
                          "”写不下，磁盘已满，请腾出空间或换一个位置保存；没有计算任何行，也可用 "
                          "TMPDIR 指定另一个临时文件夹\n");
}

}  // namespace
}  // namespace zh

namespace zh {
namespace {

// The edition is a batch column like any list: each row computes the member
// by the edition its cell picks, an empty cell by the window's own rules.
TEST(CliFiles, ABatchPicksTheEditionOfEachRow) {
  const TempDir dir;
  const std::string table =
      dir.file("t.csv", "txt_ms,cmb_edition#\r\n120,\r\n120,1\r\n64.29,1\r\n");
  const CliRun r = cli({"Form_lf", "--cases", table, "Command1!", "--get", "Text1"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "txt_ms,cmb_edition#,计算裂缝宽度(mm)(Text1),messages,stopped,ignored\r\n"
            "120,,.212,,,\r\n120,1,.207,,,\r\n64.29,1,.093,,,\r\n");
}

// The member under both editions, in the form the file's name asks for; a
// window of one edition, or a name of no such form, is a usage error before
// anything runs.
TEST(CliFiles, TheDifferenceSheetIsWrittenInTheFormItsNameAsks) {
  const TempDir dir;
  const std::string json = (dir.path / "lf.json").string();
  const CliRun r = cli({"Form_lf", "txt_ms=120", "Command1!", "--today", "2003-07-15",
                        "--compare-editions", json, "--get", "Text1"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, ".212\n");
  const std::string bytes = file_bytes(json);
  EXPECT_NE(bytes.find("\"edition\": \"现行规范(GB/T 50010-2010)\""), std::string::npos);
  EXPECT_NE(bytes.find("\"source\": \"GB/T 50010-2010 表 7.1.2-1\""), std::string::npos);
  const std::string md = (dir.path / "lf.md").string();
  EXPECT_EQ(cli({"Form_lf", "Command1!", "--compare-editions", md}).status, 0);
  EXPECT_NE(file_bytes(md).find("| αcr | 2.1 | 1.9 | -.2（-9.524 %） |"), std::string::npos);
  for (const auto& [args, says] :
       {std::pair{std::vector<std::string>{"Form_zjpl", "--compare-editions", md},
                  "只按一种规范计算"},
        {{"Form_lf", "--compare-editions", (dir.path / "lf.pdf").string()}, "应以 .json"},
        {{"Form_lf", "--cases", json, "--compare-editions", md}, "批量计算"}}) {
    const CliRun bad = cli(args);
    EXPECT_EQ(bad.status, 2) << args.back();
    EXPECT_NE(bad.err.find(says), std::string::npos) << bad.err;
  }
}

}  // namespace
}  // namespace zh
