// Saved reports: GBK bytes, CR LF kept, one more CR LF at the end, written
// through a temporary file so a failed save never damages what was there.
#include "core/report.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "../support/files.hpp"
#include "core/save.hpp"

namespace zh {
namespace {

namespace fs = std::filesystem;

using test::file_bytes;

class ReportFile : public ::testing::Test {
 protected:
  void TearDown() override { set_save_fault({}); }
  test::TempDir temp;
  const fs::path dir = temp.path;
};

TEST_F(ReportFile, WritesGbkWithTheTextsLineEndsAndOneMore) {
  const fs::path p = dir / "楼梯";  // a name without extension is used as typed
  ASSERT_TRUE(save_report(p.string(), "\r\n  楼梯计算书\r\n[END]").ok);
  EXPECT_EQ(file_bytes(p), "\r\n  \xC2\xA5\xCC\xDD\xBC\xC6\xCB\xE3\xCA\xE9\r\n[END]\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
      << "no temporary file is left beside the report";
}

TEST_F(ReportFile, ASecondSaveReplacesTheFirst) {
  const fs::path p = dir / "r.doc";
  ASSERT_TRUE(save_report(p.string(), "first, longer text").ok);
  ASSERT_TRUE(save_report(p.string(), "二").ok);
  EXPECT_EQ(file_bytes(p), "\xB6\xFE\r\n");
}

TEST_F(ReportFile, AFailedSaveLeavesTheExistingFileAndSaysWhy) {
  const fs::path p = dir / "r.txt";
  ASSERT_TRUE(save_report(p.string(), "good").ok);
  // A full disk at the write, injected so the save fails for root as for a user.
  set_save_fault([](std::string_view step) { return step == "write" ? ENOSPC : 0; });
  const SaveResult full = save_report(p.string(), "bad");
  set_save_fault({});
  EXPECT_FALSE(full.ok);
  EXPECT_NE(full.error.find("计算书未能保存"), std::string::npos) << full.error;
  EXPECT_NE(full.error.find("磁盘已满"), std::string::npos) << full.error;
  const SaveResult missing = save_report((dir / "no-such-folder" / "r.txt").string(), "x");
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.error.find("no-such-folder"), std::string::npos) << missing.error;
  EXPECT_EQ(file_bytes(p), "good\r\n");
}

// In a folder where nothing can be made beside it, a writable report is
// written in place; the refusal is injected, since a folder's permissions
// do not bite for root.
TEST_F(ReportFile, AWritableReportInAFolderThatTakesNoNewFileIsWrittenInPlace) {
  const fs::path p = dir / "r.txt";
  ASSERT_TRUE(save_report(p.string(), "good").ok);
  set_save_fault([](std::string_view step) { return step == "temp" ? EACCES : 0; });
  const SaveResult r = save_report(p.string(), "new");
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(file_bytes(p), "new\r\n");
}

TEST_F(ReportFile, ACharacterGbkCannotHoldIsRefusedAndNamed) {
  const fs::path p = dir / "r.txt";
  ASSERT_TRUE(save_report(p.string(), "good").ok);
  const SaveResult r = save_report(p.string(), "钢筋 😀 面积");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "计算书中的字符“😀”无法用 GBK 编码保存，文件未写入。");
  EXPECT_EQ(file_bytes(p), "good\r\n");
}

}  // namespace
}  // namespace zh
