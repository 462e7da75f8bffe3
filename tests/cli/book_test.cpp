// A project's calculation book from the command line: every form of it from
// a project file, a batch as one book, the sheets folder's index and summary,
// and 10⁴ members written in flat memory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "../support/files.hpp"
#include "cli_run.hpp"

extern char** environ;

namespace {

using zh::test::cli;
using zh::test::cli_command;
using zh::test::CliRun;
using zh::test::file_bytes;
using zh::test::quoted;
using zh::test::TempDir;
using zh::test::write_bytes;
namespace fs = std::filesystem;

constexpr const char* kProject = R"({"format": 1,
 "project": {"name": "一号楼", "number": "2003-015", "designer": "张三", "designer_date": "2003-07-15"},
 "members": [
  {"id": "KL-1", "window": "Form_zjpl", "steps": ["Text2=250", "Command1!"], "note": "二层"},
  {"id": "LT-1", "window": "form_lt", "steps": ["command1!"]},
  {"id": "ND-1", "window": "Form_nd", "steps": ["txt_h=600", "Command1!"]}
 ],
 "revisions": []})";

TEST(CliBook, WritesAProjectsBookInTheFormItsNameAsks) {
  TempDir dir;
  const std::string project = (dir.path / "一号楼.zhp").string();
  write_bytes(project, kProject);
  for (const char* name : {"book.html", "book.md", "book.json", "book.docx"}) {
    SCOPED_TRACE(name);
    const std::string book = (dir.path / name).string();
    const CliRun r = cli({"--project", project, "--book", book, "--today", "2003-07-15"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The deflected beam's steel stress passes its yield strength (校核).
    EXPECT_EQ(r.out, "共 3 个构件：满足 1 个，不满足 2 个。\n");
    EXPECT_TRUE(fs::exists(book));
  }
  const nlohmann::json json = nlohmann::json::parse(file_bytes(dir.path / "book.json"));
  ASSERT_EQ(json["members"].size(), 3u);
  EXPECT_EQ(json["summary"][0]["member"], "LT-1");
  const std::string html = file_bytes(dir.path / "book.html");
  for (const char* part :
       {"结构计算书", "目　录", "构件验算汇总", "修订记录", "第 \" counter(page)"})
    EXPECT_NE(html.find(part), std::string::npos) << part;
  // The Word document's formulas are Word's equations, made by pandoc.
  const std::string document =
      cli_command("unzip -p " + quoted((dir.path / "book.docx").string()) + " word/document.xml")
          .out;
  EXPECT_NE(document.find("<m:oMath>"), std::string::npos);
  EXPECT_NE(document.find("KL-1"), std::string::npos);
  // To standard output the book is HTML, after nothing else.
  const CliRun streamed = cli({"--project", project, "--book", "-"});
  EXPECT_EQ(streamed.status, 0);
  EXPECT_EQ(streamed.out.rfind("<!DOCTYPE html>", 0), 0u);
}

TEST(CliBook, RefusesWhatItCannotWriteAndSaysWhy) {
  TempDir dir;
  const std::string project = (dir.path / "p.zhp").string();
  write_bytes(project, kProject);
  const std::string damaged = (dir.path / "damaged.zhp").string();
  write_bytes(
      damaged,
      R"({"format": 1, "project": {}, "members": [{"id": "A", "window": "Form_xx", "steps": []}]})");
  const struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* says;
  } cases[] = {
      {"a PDF is the window's",
       {"--project", project, "--book", (dir.path / "b.pdf").string()},
       2,
       "zhuheng --project"},
      {"no project file", {"--book", (dir.path / "b.html").string()}, 2, "--project 工程.zhp"},
      {"missing", {"--project", (dir.path / "none.zhp").string(), "--book", "b.html"}, 2, "工程"},
      {"damaged",
       {"--project", damaged, "--book", (dir.path / "b.html").string()},
       2,
       "所属的窗口“Form_xx”在本程序中不存在"},
      {"steps beside it",
       {"--project", project, "--book", "b.html", "Form_zjpl"},
       2,
       "不再接受窗口"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun r = cli(c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  // Without pandoc the program says what to install, and offers ODT.
  const CliRun r = cli_command("env PATH=" + quoted((dir.path / "nowhere").string()) + " " +
                               quoted(ZH_CLI) + " --project " + quoted(project) + " --book " +
                               quoted((dir.path / "b.docx").string()) + " 2>&1");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("sudo apt install pandoc"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("ODT"), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists(dir.path / "b.docx"));
}

// A batch is a project: one book of its rows, and beside its sheets an index
// and a summary, both by utilisation, highest first, failures flagged, each
// row linked to its sheet.
TEST(CliBook, ABatchIsABookAndItsSheetsHaveAnIndex) {
  TempDir dir;
  const std::string table = (dir.path / "beams.csv").string();
  write_bytes(table, "member,txt_h\nL-1,600\nL-2,400\nL-3,800\nL-4,500\n");
  const std::string sheets = (dir.path / "sheets").string();
  const std::string book = (dir.path / "book.md").string();
  const CliRun r = cli({"Form_nd", "--cases", table, "Command1!", "--sheets", sheets, "--book",
                        book, "--project", "二号楼", "--today", "2003-07-15"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string md = file_bytes(book);
  EXPECT_NE(md.find("# 二号楼 计算书"), std::string::npos);
  EXPECT_NE(md.find("共 4 个构件"), std::string::npos);
  for (const char* id : {"L-1", "L-2", "L-3", "L-4"})
    EXPECT_NE(md.find(std::string("| 构件编号 | ") + id + " |"), std::string::npos) << id;

  std::istringstream csv(file_bytes(fs::path(sheets) / "summary.csv"));
  std::string line;
  std::getline(csv, line);
  EXPECT_NE(line.find("member,calculator,governing,value,limit,utilisation,verdict,failed,sheet"),
            std::string::npos);
  std::vector<std::string> order;
  std::vector<double> uses;
  while (std::getline(csv, line)) {
    std::vector<std::string> cells;
    std::stringstream cellstream(line);
    for (std::string cell; std::getline(cellstream, cell, ',');) cells.push_back(cell);
    ASSERT_EQ(cells.size(), 9u) << line;
    order.push_back(cells[0]);
    uses.push_back(std::stod(cells[5]));
    EXPECT_EQ(cells[7], cells[6] == "不满足" ? "1" : "0") << line;
    EXPECT_TRUE(fs::exists(fs::path(sheets) / cells[8].substr(0, cells[8].find('\r')))) << line;
  }
  // The shallower the beam, the larger its deflection.
  EXPECT_EQ(order, (std::vector<std::string>{"L-2", "L-4", "L-1", "L-3"}));
  EXPECT_TRUE(std::is_sorted(uses.rbegin(), uses.rend()));

  const std::string index = file_bytes(fs::path(sheets) / "index.html");
  EXPECT_NE(index.find("<tr class=\"fail\"><td><a href=\"L-2.html\">L-2</a>"), std::string::npos)
      << index;
  EXPECT_LT(index.find("L-2.html"), index.find("L-3.html"));
  EXPECT_EQ(index.find("<script"), std::string::npos);
}

// The peak memory of one run of the command line, in KiB.
long peak_kib(const std::vector<std::string>& args) {
  std::vector<char*> argv = {const_cast<char*>(ZH_CLI)};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  EXPECT_EQ(::posix_spawn(&pid, ZH_CLI, &quiet, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&quiet);
  int status = 0;
  rusage use{};
  ::wait4(pid, &status, 0, &use);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return use.ru_maxrss;
}

std::string stair_rows(int n) {
  std::string rows = "member,text1\n";
  for (int i = 0; i < n; ++i)
    rows += "LT-" + std::to_string(i) + "," + std::to_string(8 + i % 5) + "\n";
  return rows;
}

// 10⁴ stair members make a book of some 180 MB: the sheets are streamed, so
// the run needs little more than one of a tenth of the members does, and far
// less than the book. The folder of their sheets gets its index and summary
// the same way.
TEST(CliBook, TenThousandMembersMakeABookInFlatMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's shadow and quarantine are most of what it would measure";
#endif
  TempDir dir;
  long peak[2] = {};
  std::uintmax_t book_bytes = 0;
  for (const int n : {1000, 10000}) {
    const std::string table = (dir.path / ("stairs" + std::to_string(n) + ".csv")).string();
    write_bytes(table, stair_rows(n));
    const std::string book = (dir.path / "book.html").string();
    peak[n == 10000] = peak_kib({"form_lt", "--cases", table, "command1!", "--book", book, "--out",
                                 (dir.path / "out.csv").string()});
    book_bytes = fs::file_size(book);
  }
  EXPECT_GT(book_bytes, 100u << 20);
  EXPECT_LT(peak[1], 48 << 10) << "KiB";
  EXPECT_LT(peak[1] - peak[0], 16 << 10) << peak[0] << " KiB, then " << peak[1] << " KiB";

  const std::string table = (dir.path / "stairs10000.csv").string();
  const fs::path sheets = dir.path / "sheets";
  EXPECT_LT(peak_kib({"form_lt", "--cases", table, "command1!", "--sheets", sheets.string(),
                      "--sheet-form", "json", "--out", (dir.path / "out.csv").string()}),
            48 << 10);
  EXPECT_GT(fs::file_size(sheets / "summary.csv"), 10000u * 40);
  EXPECT_NE(file_bytes(sheets / "index.html").find("LT-9999.json"), std::string::npos);
}

}  // namespace
