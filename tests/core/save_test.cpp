// Saving onto every kind of target: what is written, what the person is told,
// and what stays byte for byte. Failures that permissions would not cause for
// root are injected at the step where they happen.
#include "core/save.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <random>

#include "../support/files.hpp"
#include "../support/other_user.hpp"

namespace zh {
namespace {

namespace fs = std::filesystem;

using test::as_nobody;
using test::as_user;
using test::file_bytes;
using test::kNobody;
using test::kSomeoneElse;
using test::running_as_root;
using test::write_bytes;

// A save at once, or streamed in two pieces as a batch writes its rows.
SaveResult saved(const fs::path& p, const std::string& bytes, bool streamed) {
  if (!streamed) return save_file(p, bytes, "计算书");
  SaveStream s(p, "计算书");
  s.write(std::string_view(bytes).substr(0, bytes.size() / 2));
  s.write(std::string_view(bytes).substr(bytes.size() / 2));
  return s.commit();
}

std::string the_error(const SaveResult& r) {
  return r.ok ? std::string() : r.error;
}

class SaveTarget : public ::testing::Test {
 protected:
  void TearDown() override { set_save_fault({}); }
  // Everything in the folder, so a stray temporary file shows.
  std::vector<std::string> entries() const { return entries(dir); }
  static std::vector<std::string> entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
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

// In a sticky folder everyone may write in, a link another user made is not
// followed, whoever saves: it may have been planted to send the save onto a
// file of the saver's. The saver's own links and the folder owner's are.
TEST_F(SaveTarget, InASharedFolderOnlyTheSaversAndTheFolderOwnersLinksAreFollowed) {
  const fs::path shared = dir / "shared";
  fs::create_directory(shared);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  const fs::path important = dir / "important.conf";
  write_bytes(important, "keep");
  if (running_as_root()) {
    // Root can make links that are another user's: planted ones, and a
    // person's own link that leads to one.
    const fs::path planted = shared / "report.doc", own = dir / "mine.doc";
    fs::create_symlink(important, planted);
    fs::create_symlink(planted, own);
    const struct Case {
      uid_t owner;
      const char* called;
    } cases[] = {{kNobody, "用户 nobody"}, {kSomeoneElse, "uid 为 65533 的用户"}};
    for (const Case& c : cases) {
      ASSERT_EQ(::lchown(planted.c_str(), c.owner, c.owner), 0);
      for (const fs::path& path : {planted, own}) {
        for (const bool streamed : {false, true}) {
          SCOPED_TRACE(path.string() + " owned by " + c.called + (streamed ? ", streamed" : ""));
          EXPECT_EQ(the_error(saved(path, "bad", streamed)),
                    "计算书未能保存到“" + path.string() + "”：符号链接“" + planted.string() +
                        "”属于" + c.called +
                        "，在所有人都可写的粘滞文件夹中只跟随本人或文件夹主人的链接，文件未写入。");
        }
      }
      EXPECT_EQ(file_bytes(important), "keep");
      EXPECT_EQ(entries(shared), std::vector<std::string>{"report.doc"});
    }
    fs::remove(planted);
    fs::remove(own);
  } else {
    std::cout << "A link another user made needs a second user: checked when root runs the "
                 "tests.\n";
  }
  // The folder owner's link to a file of the saver's, and the saver's own link.
  const fs::path theirs = dir / "theirs";
  fs::create_directory(theirs);
  write_bytes(theirs / "t.txt", "old");
  if (running_as_root()) {
    ASSERT_EQ(::chown(theirs.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown((theirs / "t.txt").c_str(), kNobody, kNobody), 0);
  }
  fs::create_symlink(theirs / "t.txt", shared / "owners.doc");
  EXPECT_EQ(as_nobody([&] {
              std::string said;
              for (const bool streamed : {false, true}) {
                said += the_error(saved(shared / "owners.doc", "new", streamed));
                fs::create_symlink(shared / "mine.txt", shared / "mine.doc");
                said += the_error(saved(shared / "mine.doc", "made", streamed));
                if (file_bytes(shared / "mine.txt") != "made") said += "mine.txt not made. ";
                if (!fs::is_symlink(shared / "mine.doc")) said += "mine.doc is no link. ";
                fs::remove(shared / "mine.doc");
                fs::remove(shared / "mine.txt");
              }
              return said;
            }),
            "");
  EXPECT_EQ(file_bytes(theirs / "t.txt"), "new");
  EXPECT_TRUE(fs::is_symlink(shared / "owners.doc"));
}

// A link planted in a sticky folder is refused in whatever part of the path
// it stands, not only as the file: user B's link /tmp/dir2 -> a private folder
// would otherwise let root's save of /tmp/dir2/victim.txt overwrite a file in
// that folder. Links are planted by the users themselves; the folder owner's
// link and the saver's own are followed, and a folder to be made (a batch's
// sheets) meets the same rule.
TEST_F(SaveTarget, ALinkInAnyPartOfThePathObeysTheSharedFolderRule) {
  if (!running_as_root())
    GTEST_SKIP() << "links of two other users need root to become them: checked when root runs "
                    "the tests";
  const fs::path shared = dir / "shared", priv = dir / "priv", open = dir / "open";
  for (const fs::path& f : {shared, priv, open}) fs::create_directory(f);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  ASSERT_EQ(::chown(shared.c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
  ASSERT_EQ(::chmod(priv.c_str(), 0700), 0);
  write_bytes(priv / "victim.txt", "keep");
  const auto plant = [](uid_t who, const fs::path& to, const fs::path& link) {
    return as_user(who, who, [&] {
      return ::symlink(to.c_str(), link.c_str()) == 0 ? std::string() : "no link " + link.string();
    });
  };
  ASSERT_EQ(plant(kSomeoneElse, priv, shared / "dir2"), "");
  ASSERT_EQ(plant(kSomeoneElse, "dir2/victim.txt", shared / "file"), "");
  ASSERT_EQ(plant(kNobody, open, shared / "owners"), "");  // the folder owner's
  fs::create_symlink(shared, dir / "mine");                // the saver's own, into the folder
  const std::string planted = (shared / "dir2").string(), other = "uid 为 65533 的用户";
  const std::string rule = "，在所有人都可写的粘滞文件夹中只跟随本人或文件夹主人的链接";
  const struct Case {
    fs::path path;
    std::string link;  // the link refused, or empty when the save is made
  } cases[] = {
      {shared / "dir2" / "victim.txt", planted},
      {dir / "mine" / "dir2" / "victim.txt", planted},
      {shared / "dir2" / ".." / "priv" / "victim.txt", planted},
      {shared / "file", (shared / "file").string()},
      {shared / "owners" / "r.txt", ""},
      {dir / "mine" / "owners" / "r.txt", ""},
  };
  for (const Case& c : cases) {
    for (const bool streamed : {false, true}) {
      SCOPED_TRACE(c.path.string() + (streamed ? ", streamed" : ""));
      const std::string said = the_error(saved(c.path, "bad", streamed));
      EXPECT_EQ(said, c.link.empty() ? std::string()
                                     : "计算书未能保存到“" + c.path.string() + "”：符号链接“" +
                                           c.link + "”属于" + other + rule + "，文件未写入。");
    }
    SCOPED_TRACE(c.path.string() + " as a folder");
    const SaveResult made = make_folder((c.path.parent_path() / "sheets").string(), "计算书");
    EXPECT_EQ(made.ok, c.link.empty() || c.link == (shared / "file").string()) << made.error;
  }
  EXPECT_EQ(file_bytes(priv / "victim.txt"), "keep");
  EXPECT_EQ(entries(priv), std::vector<std::string>{"victim.txt"});
  EXPECT_EQ(file_bytes(open / "r.txt"), "bad");
  EXPECT_TRUE(fs::is_directory(open / "sheets"));
  EXPECT_EQ(make_folder((shared / "dir2" / "a" / "b").string(), "计算书").error,
            "计算书文件夹“" + (shared / "dir2" / "a" / "b").string() + "”未能建立：符号链接“" +
                planted + "”属于" + other + rule + "。");
  // A folder the saver may not write in is told, in Chinese.
  EXPECT_EQ(as_nobody([&] { return make_folder((dir / "x" / "y").string(), "计算书").error; }),
            "计算书文件夹“" + (dir / "x" / "y").string() +
                "”未能建立：没有写入权限，请换一个文件夹保存。");
}

// The name of one of the program's open descriptors (/dev/stdout, /dev/fd/N)
// is written where the descriptor stands, as a pipe is; the file behind it is
// never replaced, so what was written to it before stays.
TEST_F(SaveTarget, AnOpenDescriptorsNameIsWrittenWhereItStands) {
  const fs::path out = dir / "out.txt";
  write_bytes(out, "{\"json\": 1}\n");
  const ino_t inode = fs::status(out).type() == fs::file_type::regular ? [&] {
    struct stat st {};
    ::stat(out.c_str(), &st);
    return st.st_ino;
  }() : 0;
  const int fd = ::open(out.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  for (const bool streamed : {false, true}) {
    SCOPED_TRACE(streamed ? "streamed" : "at once");
    EXPECT_EQ(the_error(saved("/dev/fd/" + std::to_string(fd), "report\n", streamed)), "");
    EXPECT_EQ(the_error(saved("/proc/self/fd/" + std::to_string(pipe_fds[1]), "piped", streamed)),
              "");
    char got[16] = {};
    EXPECT_EQ(::read(pipe_fds[0], got, sizeof got), 5);
    EXPECT_EQ(std::string(got), "piped");
  }
  ::close(fd);
  ::close(pipe_fds[0]);
  ::close(pipe_fds[1]);
  EXPECT_EQ(file_bytes(out), "{\"json\": 1}\nreport\nreport\n");
  struct stat st {};
  ASSERT_EQ(::stat(out.c_str(), &st), 0);
  EXPECT_EQ(st.st_ino, inode);
  EXPECT_EQ(entries(), std::vector<std::string>{"out.txt"});
}

// A save killed at any step (a test seam that kills the saver at its k-th
// step, for every k until the save runs to its end) leaves one whole version
// reachable: the old contents, the new ones, or, while a file with two names
// is written in place, a complete copy of the old ones beside it (or with the
// temporary files, where nothing can be made beside it). The next save puts
// that copy back before anything else: here it then fails on a full disk, and
// the file holds one whole version and nothing is left over.
TEST_F(SaveTarget, ASaveKilledAtAnyStepLeavesOneWholeVersion) {
  const fs::path a = dir / "r.csv", b = dir / "r2.csv", temps = dir / "tmp";
  fs::create_directory(temps);
  const std::string old_bytes(3 << 19, 'o'), new_bytes(5 << 19, 'n');
  const test::ScopedEnv tmpdir("TMPDIR", temps.string());
  const struct Route {
    const char* name;
    bool two_names, streamed, nothing_beside;
  } routes[] = {
      {"replaced", false, false, false},
      {"replaced, streamed", false, true, false},
      {"in place", true, false, false},
      {"in place, streamed", true, true, false},
      {"in place, the copy with the temporary files", true, true, true},
  };
  // Every file but the target's names, beside it and with the temporary files.
  const auto left_over = [&] {
    std::vector<std::string> names;
    for (const fs::path& f : {dir, temps})
      for (const auto& e : fs::directory_iterator(f))
        if (e.path() != a && e.path() != b && e.path() != temps) names.push_back(e.path());
    return names;
  };
  for (const Route& r : routes) {
    for (int stop = 1;; ++stop) {
      SCOPED_TRACE(std::string(r.name) + ", killed at step " + std::to_string(stop));
      fs::remove(b);
      write_bytes(a, old_bytes);
      if (r.two_names) fs::create_hard_link(a, b);
      const pid_t saver = ::fork();
      ASSERT_GE(saver, 0);
      if (saver == 0) {
        set_save_fault([&r, stop, step = 0](std::string_view at) mutable {
          if (r.nothing_beside && (at == "temp" || at == "backup")) return EACCES;
          if (++step == stop) ::kill(::getpid(), SIGKILL);
          return 0;
        });
        const SaveResult done = saved(a, new_bytes, r.streamed);
        if (!done.ok) std::cerr << done.error << '\n';
        ::_exit(done.ok ? 0 : 1);
      }
      int status = 0;
      ::waitpid(saver, &status, 0);
      const bool killed = WIFSIGNALED(status);
      ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
      const std::string now = file_bytes(a);
      // Killed between naming the finished file and renaming it over the
      // target, a replacing save leaves that complete file under its
      // temporary name; an unnamed file cannot be renamed over another.
      for (const std::string& f : left_over()) {
        if (r.two_names || f.find("/.zhuheng-save-") == std::string::npos) continue;
        EXPECT_EQ(file_bytes(f), new_bytes) << f;
        fs::remove(f);
      }
      const std::vector<std::string> copies = left_over();
      if (now != old_bytes && now != new_bytes) {
        ASSERT_EQ(copies.size(), 1u) << now.size() << " bytes in the file";
        EXPECT_EQ(file_bytes(copies[0]), old_bytes) << copies[0];
      }
      set_save_fault(
          [](std::string_view at) { return at == "reserve" || at == "link" ? ENOSPC : 0; });
      EXPECT_FALSE(save_file(a, "next", "计算书").ok);
      set_save_fault({});
      const std::string then = file_bytes(a);
      EXPECT_TRUE(then == old_bytes || then == new_bytes) << then.size() << " bytes";
      if (now != old_bytes && now != new_bytes) {
        EXPECT_EQ(then, old_bytes);
      }
      EXPECT_EQ(left_over(), std::vector<std::string>{});
      if (r.two_names) {
        EXPECT_EQ(file_bytes(b), then);
      }
      if (!killed) {
        EXPECT_EQ(now, new_bytes);
        break;
      }
    }
  }
}

// Whoever saves, a file keeps its owner, group and mode, and nothing new
// stands beside it: replacing it would give it the saver's, so where the
// saver may not give a new file the old owner and group it is written in
// place; root gives them.
TEST_F(SaveTarget, AFileKeepsItsOwnerGroupAndMode) {
  if (!running_as_root())
    GTEST_SKIP() << "a file of another user needs a second user: checked when root runs the tests";
  const struct Case {
    const char* name;
    mode_t folder_mode;
    uid_t folder_owner;
    uid_t uid;
    gid_t gid;
    mode_t mode;
    bool by_root;
  } cases[] = {
      {"another user's writable file in a shared folder", 01777, 0, kSomeoneElse, kSomeoneElse,
       0666, false},
      {"another user's writable file in the saver's folder", 0755, kNobody, kSomeoneElse,
       kSomeoneElse, 0646, false},
      {"the saver's file of a group the saver is not in", 0755, kNobody, kNobody, kSomeoneElse,
       0664, false},
      {"root saving over a user's file", 0755, kNobody, kNobody, kSomeoneElse, 0640, true},
      {"root saving over a user's file in a shared folder", 01777, 0, kNobody, kNobody, 0600, true},
  };
  const fs::path folder = dir / "f", file = folder / "r.doc";
  for (const Case& c : cases) {
    for (const bool streamed : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (streamed ? ", streamed" : ""));
      fs::remove_all(folder);
      fs::create_directory(folder);
      ASSERT_EQ(::chmod(folder.c_str(), c.folder_mode), 0);
      ASSERT_EQ(::chown(folder.c_str(), c.folder_owner, c.folder_owner), 0);
      write_bytes(file, "the earlier report");
      ASSERT_EQ(::chown(file.c_str(), c.uid, c.gid), 0);
      ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
      const auto save = [&] { return the_error(saved(file, "new", streamed)); };
      EXPECT_EQ(c.by_root ? save() : as_nobody(save), "");
      EXPECT_EQ(file_bytes(file), "new");
      struct stat st {};
      ASSERT_EQ(::stat(file.c_str(), &st), 0);
      EXPECT_EQ(st.st_uid, c.uid);
      EXPECT_EQ(st.st_gid, c.gid);
      EXPECT_EQ(st.st_mode & 07777, c.mode);
      EXPECT_EQ(entries(folder), std::vector<std::string>{"r.doc"});
    }
  }
}

// Two programs saving a file with two names at the same moment: every time
// the file holds one whole version (the lock makes the later one wait), or
// the later one says the file is being saved. Both stream, so each copies its
// bytes into place a mebibyte at a time and, without the lock, the other's
// pieces land between its own.
TEST_F(SaveTarget, TwoSavesOfAFileWithTwoNamesNeverMix) {
  const fs::path a = dir / "a.txt", b = dir / "b.txt";
  write_bytes(a, "old");
  fs::create_hard_link(a, b);
  const std::string versions[] = {std::string(4 << 20, 'x'), std::string(3 << 20, 'y')};
  const std::string busy =
      "计算书未能保存到“" + a.string() + "”：文件正被另一个程序保存，请稍后再试。";
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    pid_t savers[2];
    for (int k = 0; k < 2; ++k) {
      savers[k] = ::fork();
      ASSERT_GE(savers[k], 0);
      if (savers[k] == 0) {
        ::close(gate[1]);
        char go;
        if (::read(gate[0], &go, 1) < 0) ::_exit(4);  // both start when the gate closes
        // Pauses of a busy machine before each piece, so the two copies
        // overlap in ever other orders.
        set_save_fault([pause = std::minstd_rand(static_cast<unsigned>(::getpid()))](
                           std::string_view step) mutable {
          if (step == "write") ::usleep(static_cast<useconds_t>(pause() % 3000));
          return 0;
        });
        const SaveResult r = saved(a, versions[k], true);
        ::_exit(r.ok ? 0 : r.error == busy ? 3 : 1);
      }
    }
    ::close(gate[0]);
    ::close(gate[1]);
    for (const pid_t saver : savers) {
      int status = 0;
      ::waitpid(saver, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 3))
          << status;
    }
    const std::string now = file_bytes(b);
    EXPECT_TRUE(now == versions[0] || now == versions[1]) << now.size() << " bytes";
  }
  EXPECT_EQ(entries(), (std::vector<std::string>{"a.txt", "b.txt"}));
}

// A save finding the file held by another (a lock this test takes) waits a
// moment, then says so and leaves the file as it was.
TEST_F(SaveTarget, AFileAnotherSaveHoldsIsRefusedWithASentence) {
  const fs::path a = dir / "a.txt";
  write_bytes(a, "old");
  fs::create_hard_link(a, dir / "b.txt");
  const int holder = ::open(a.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  for (const bool streamed : {false, true}) {
    SCOPED_TRACE(streamed ? "streamed" : "at once");
    EXPECT_EQ(the_error(saved(a, "new", streamed)),
              "计算书未能保存到“" + a.string() + "”：文件正被另一个程序保存，请稍后再试。");
    EXPECT_EQ(file_bytes(a), "old");
  }
  ::close(holder);
}

}  // namespace
}  // namespace zh
