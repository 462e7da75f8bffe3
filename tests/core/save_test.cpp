// Saving onto every kind of target: what is written, what the person is told,
// and what stays byte for byte. Failures that permissions would not cause for
// root are injected at the step where they happen.
#include "core/save.hpp"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "../support/files.hpp"

namespace zh {
namespace {

namespace fs = std::filesystem;

using test::file_bytes;
using test::write_bytes;

class SaveTarget : public ::testing::Test {
 protected:
  void TearDown() override { set_save_fault({}); }
  // Everything in the folder, so a stray temporary file shows.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  test::TempDir temp;
  const fs::path dir = temp.path;
};

TEST_F(SaveTarget, ReplacesAPlainFileKeepingItsModeAndLeavesNothingBeside) {
  const fs::path p = dir / "r.doc";
  write_bytes(p, "old");
  fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(save_file(p, "new", "计算书").ok);
  EXPECT_EQ(file_bytes(p), "new");
  EXPECT_EQ(fs::status(p).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(entries(), std::vector<std::string>{"r.doc"});
  ASSERT_TRUE(save_file(dir / "new.txt", "x", "计算书").ok);
  EXPECT_EQ(entries(), (std::vector<std::string>{"new.txt", "r.doc"}));
}

TEST_F(SaveTarget, ASymbolicLinkSavesToTheFileItNamesAndStays) {
  fs::create_directories(dir / "real");
  write_bytes(dir / "real" / "r.txt", "old");
  fs::create_symlink("real/r.txt", dir / "link.txt");
  ASSERT_TRUE(save_file(dir / "link.txt", "new", "计算书").ok);
  EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
  EXPECT_EQ(file_bytes(dir / "real" / "r.txt"), "new");
  // A link to a file not there yet makes that file.
  fs::create_symlink("real/later.txt", dir / "dangling");
  ASSERT_TRUE(save_file(dir / "dangling", "made", "计算书").ok);
  EXPECT_EQ(file_bytes(dir / "real" / "later.txt"), "made");
  EXPECT_TRUE(fs::is_symlink(dir / "dangling"));
}

TEST_F(SaveTarget, AFileWithSeveralNamesIsWrittenInPlaceForAllOfThem) {
  write_bytes(dir / "a.txt", "a much longer old report");
  fs::create_hard_link(dir / "a.txt", dir / "b.txt");
  ASSERT_TRUE(save_file(dir / "a.txt", "new", "计算书").ok);
  EXPECT_EQ(file_bytes(dir / "b.txt"), "new");
  EXPECT_EQ(fs::hard_link_count(dir / "a.txt"), 2u);
}

TEST_F(SaveTarget, WhatIsNoPlainFileIsRefusedWithoutOpeningIt) {
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  fs::create_directories(dir / "folder");
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string sock_path = (dir / "sock").string();
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", sock_path.c_str());
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  const struct Case {
    fs::path path;
    const char* says;
  } cases[] = {
      {dir / "pipe", "这是一个命名管道"},  // opening it would wait for a reader
      {dir / "folder", "这是一个文件夹"}, {dir / "sock", "这是一个套接字"},
      {"/dev/null", "这是一个设备"},      {"/dev/full", "这是一个设备"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const SaveResult r = save_file(c.path, "x", "计算书");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "计算书未能保存到“" + c.path.string() + "”：" + c.says + "，文件未写入。");
  }
  ::close(sock);
  EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
}

TEST_F(SaveTarget, FailuresAreToldInChineseAndLeaveTheEarlierFile) {
  const fs::path p = dir / "r.txt";
  const struct Case {
    const char* name;
    const char* step;  // the step made to fail, or nullptr
    int err;
    fs::path target;
    const char* says;
  } cases[] = {
      {"full disk at the write", "write", ENOSPC, p, "磁盘已满"},
      {"failure between write and rename", "rename", EIO, p, "读写设备出错"},
      {"failure linking the finished file", "link", EIO, p, "读写设备出错"},
      {"no permission for the file itself", "inplace", EACCES, p, "没有写入权限"},
      {"read-only file system", "temp", EROFS, p, "只读文件系统"},
      {"missing folder", nullptr, 0, dir / "nope" / "r.txt", "文件夹不存在"},
      {"a path through a file", nullptr, 0, dir / "r.txt" / "x.txt", "不是文件夹"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_bytes(p, "good");
    set_save_fault([&c](std::string_view step) { return c.step && step == c.step ? c.err : 0; });
    // In a folder nothing can be made in, the file itself is written instead:
    // the in-place failure needs the temporary file to fail first.
    if (std::string_view(c.step ? c.step : "") == "inplace")
      set_save_fault(
          [](std::string_view step) { return step == "temp" || step == "inplace" ? EACCES : 0; });
    const SaveResult r = save_file(c.target, "bad", "计算书");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("计算书未能保存到“" + c.target.string() + "”："), std::string::npos)
        << r.error;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
    EXPECT_EQ(file_bytes(p), "good");
    EXPECT_EQ(entries(), std::vector<std::string>{"r.txt"});
  }
}

TEST_F(SaveTarget, ReadOnlyFilesAreRefusedAndReadOnlyFoldersWrittenInPlace) {
  const fs::path p = dir / "r.txt";
  write_bytes(p, "good");
  fs::permissions(p, fs::perms::owner_read | fs::perms::group_read);
  const SaveResult r = save_file(p, "bad", "计算书");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "计算书未能保存到“" + p.string() + "”：这是只读文件，文件未写入。");
  EXPECT_EQ(file_bytes(p), "good");
  // A writable report in a folder where no file can be made beside it: as
  // root the folder's permissions do not bite, so the refusal is injected.
  fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write);
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  set_save_fault([](std::string_view step) { return step == "temp" ? EACCES : 0; });
  ASSERT_TRUE(save_file(p, "new", "计算书").ok);
  EXPECT_EQ(file_bytes(p), "new");
}

}  // namespace
}  // namespace zh
