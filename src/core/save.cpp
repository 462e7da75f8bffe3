#include "core/save.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace zh {
namespace {

SaveFault& fault_hook() {
  static SaveFault hook;
  return hook;
}

// The errno the test seam asks for at `step`, or 0.
int fault(std::string_view step) {
  return fault_hook() ? fault_hook()(step) : 0;
}

// Outcomes that are no errno: replacing the file would give it another owner
// or group; a link another user left in a shared folder.
constexpr int kOwnerWouldChange = -1;
constexpr int kForeignLink = -2;
// A folder that is there but takes no new file (/proc).
constexpr int kNoFileCanBeMade = -3;
// A file to be written in place that the saver may write but not read: its
// old contents cannot be kept while the new ones go over them.
constexpr int kCannotKeepOld = -4;

std::string failed(std::string_view what, const std::string& path, int err) {
  const std::string why =
      err == kNoFileCanBeMade ? "这个文件夹里不能建立文件，请换一个文件夹保存"
      : err == kCannotKeepOld
          ? "这个文件只能写不能读，写入时无法保留它原来的内容，请换一个文件名保存"
          : write_failure(err);
  return std::string(what) + "未能保存到“" + path + "”：" + why + "。";
}

std::string refused(std::string_view what, const std::string& path, const std::string& why) {
  return std::string(what) + "未能保存到“" + path + "”：" + why + "，文件未写入。";
}

SaveResult outcome(std::string_view what, const std::string& path, int err) {
  return err ? SaveResult{false, failed(what, path, err)} : SaveResult{true, {}};
}

std::string folder_of(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// "用户 alice", or by number for a user this system has no name for.
std::string user_called(uid_t uid) {
  std::vector<char> buf(16384);
  passwd pw{};
  passwd* found = nullptr;
  if (::getpwuid_r(uid, &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_name &&
      *found->pw_name)
    return std::string("用户 ") + found->pw_name;
  return "uid 为 " + std::to_string(uid) + " 的用户";
}

bool shared_folder(const struct stat& folder) {
  return (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
}

// A link another user left in a sticky folder everyone may write in.
struct ForeignLink {
  std::string path;
  uid_t owner = 0;
};

// What a path names once every link in it is followed.
struct Resolved {
  std::string path;     // no link left in it; what is missing of it is as given
  int descriptor = -1;  // it names an open descriptor of this program (/dev/stdout)
};

std::string joined(const std::string& folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  return (folder == "/" ? "/" : folder + "/") + std::string(name);
}

// The folder above a path that holds no link: "a/b" is in "a", "a" in "".
std::string up(const std::string& folder) {
  if (folder.empty() || folder == ".." || folder.ends_with("/..")) return joined(folder, "..");
  const auto slash = folder.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? "/" : folder.substr(0, slash);
}

// The folder of this program's open descriptors, as /proc/self/fd and
// /dev/fd lead to it: /proc/PID/fd, or a thread's /proc/PID/task/TID/fd.
bool descriptor_folder(const std::string& folder) {
  const std::string own = "/proc/" + std::to_string(::getpid());
  return folder == own + "/fd" || (folder.starts_with(own + "/task/") && folder.ends_with("/fd"));
}

bool digits(std::string_view s) {
  return !s.empty() && s.size() < 9 &&
         std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Follows every symbolic link of the path, in every part of it, to what it
// names (the last parts need not exist yet); ELOOP past 40 links. A link in a
// sticky folder everyone may write in is followed only when the saver or the
// folder's owner made it, as the kernel's protected-links rule has it for the
// last part of a path: a link another user planted in /tmp as a folder
// (/tmp/shared -> a private folder) would otherwise send the save into that
// folder as surely as one planted as the file.
int resolve_links(const std::string& given, Resolved& r, ForeignLink& foreign) {
  std::string folder = given.starts_with('/') ? "/" : "";
  std::string rest = given;
  for (int hops = 0;;) {
    const auto from = rest.find_first_not_of('/');
    if (from == std::string::npos) break;
    const auto to = rest.find('/', from);
    const std::string part = rest.substr(from, to == std::string::npos ? to : to - from);
    rest.erase(0, to == std::string::npos ? rest.size() : to);
    if (part == ".") continue;
    if (part == "..") {
      folder = up(folder);
      continue;
    }
    const std::string at = joined(folder, part);
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0) {
      if (errno != ENOENT) return errno;
      r.path = at + rest;  // the rest is to be made, or is missing
      return 0;
    }
    if (!S_ISLNK(st.st_mode)) {
      folder = at;
      continue;
    }
    if (descriptor_folder(folder) && digits(part) && rest.find_first_not_of('/') == rest.npos) {
      r.path = at;
      r.descriptor = std::stoi(part);
      return 0;
    }
    struct stat holder {};
    if (::stat(folder.empty() ? "." : folder.c_str(), &holder) != 0) return errno;
    if (shared_folder(holder) && st.st_uid != ::geteuid() && st.st_uid != holder.st_uid) {
      foreign = {at, st.st_uid};
      return kForeignLink;
    }
    if (++hops > 40) return ELOOP;
    char target[PATH_MAX];
    const ssize_t n = ::readlink(at.c_str(), target, sizeof target - 1);
    if (n < 0) return errno;
    const std::string link(target, static_cast<std::size_t>(n));
    if (link.starts_with('/')) folder = "/";
    rest = "/" + link + rest;
  }
  r.path = folder.empty() ? "." : folder;
  return 0;
}

// Writes in pieces of a mebibyte, each a step of the test seam, so a test can
// stop a save between any two of them.
constexpr std::size_t kPiece = 1 << 20;

bool write_all(int fd, std::string_view bytes, off_t at = -1) {
  do {
    if (const int err = fault("write")) {
      errno = err;
      return false;
    }
    const std::string_view piece = bytes.substr(0, kPiece);
    std::string_view left = piece;
    while (!left.empty()) {
      const ssize_t n = at < 0 ? ::write(fd, left.data(), left.size())
                               : ::pwrite(fd, left.data(), left.size(), at);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        if (n == 0) errno = EIO;
        return false;
      }
      left.remove_prefix(static_cast<std::size_t>(n));
      if (at >= 0) at += n;
    }
    bytes.remove_prefix(piece.size());
  } while (!bytes.empty());
  return true;
}

// Copies `size` bytes of `from` (read from its start) to `to` at `at` (or
// where `to` stands, for -1); an errno, or 0.
int copy_bytes(int from, off_t size, int to, off_t at = 0) {
  std::vector<char> buf(kPiece);
  for (off_t done = 0; done < size;) {
    const ssize_t n = ::pread(from, buf.data(), buf.size(), done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n == 0 ? EIO : errno;
    if (!write_all(to, std::string_view(buf.data(), static_cast<std::size_t>(n)),
                   at < 0 ? -1 : at + done))
      return errno;
    done += n;
  }
  return 0;
}

bool synced(int fd) {
  if (const int err = fault("sync")) {
    errno = err;
    return false;
  }
  return ::fsync(fd) == 0;
}

// A new name in a folder kept on disk, so a copy named there is found after
// a crash; file systems that cannot sync a folder keep it anyway.
void sync_folder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Read-only as an editor sees it: no write permission for this user; root
// passes every permission check, so for root a file with no write bit at all.
bool read_only(const std::string& path, const struct stat& st) {
  if (::geteuid() == 0) return (st.st_mode & 0222) == 0;
  return ::access(path.c_str(), W_OK) != 0 && errno == EACCES;
}

std::string random_name(const std::string& folder) {
  static std::mt19937_64 gen{std::random_device{}()};
  char buf[32];
  std::snprintf(buf, sizeof buf, "/.zhuheng-save-%012llx",
                static_cast<unsigned long long>(gen() & 0xffffffffffffULL));
  return folder + buf;
}

// A file being written beside the target: unnamed where the file system
// allows it (nothing is left behind whatever happens), else a named one that
// every failure removes.
struct TempFile {
  int fd = -1;
  std::string name;  // empty for an unnamed file
  TempFile() = default;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    if (fd >= 0) ::close(fd);
    if (!name.empty()) ::unlink(name.c_str());
  }
};

int open_temp(const std::string& folder, mode_t mode, TempFile& t, std::string_view step) {
  if (const int err = fault(step)) return err;
  t.fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
  if (t.fd >= 0) return 0;
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::string name = random_name(folder);
    t.fd = ::open(name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, mode);
    if (t.fd >= 0) {
      t.name = name;
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

// Gives the finished temporary file the name `target`. An unnamed file is
// linked under a fresh name first when a file stands there already, then
// renamed over it, so the old file stays whole until the new one replaces it.
int link_into_place(TempFile& t, const std::string& target, bool exists) {
  if (t.name.empty()) {
    if (const int err = fault("link")) return err;
    const std::string proc = "/proc/self/fd/" + std::to_string(t.fd);
    if (!exists &&
        ::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0)
      return 0;
    if (!exists && errno != EEXIST) return errno;
    const std::string name = random_name(folder_of(target));
    if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0)
      return errno;
    t.name = name;
  }
  if (const int err = fault("rename")) return err;
  if (::rename(t.name.c_str(), target.c_str()) != 0) return errno;
  t.name.clear();
  return 0;
}

// ---- the target -------------------------------------------------------------

struct Target {
  std::string path;     // the file the bytes go to, links followed
  int descriptor = -1;  // or this program's open descriptor the path names
  bool exists = false;
  struct stat st {};
  // Every name of a file with several must see the new bytes.
  bool several_names() const { return exists && st.st_nlink > 1; }
};

std::string foreign_link(std::string_view what, const std::string& path, const ForeignLink& f) {
  return refused(what, path,
                 "符号链接“" + f.path + "”属于" + user_called(f.owner) +
                     "，在所有人都可写的粘滞文件夹中只跟随本人或文件夹主人的链接");
}

// Where the bytes for `path` go; empty, or the sentence why they cannot.
std::string find_target(const std::string& path, std::string_view what, Target& t) {
  Resolved r;
  ForeignLink foreign;
  if (const int err = resolve_links(path, r, foreign))
    return err == kForeignLink ? foreign_link(what, path, foreign) : failed(what, path, err);
  t.path = r.path;
  t.descriptor = r.descriptor;
  if (t.descriptor >= 0) return {};
  t.exists = ::stat(t.path.c_str(), &t.st) == 0;
  if (!t.exists && errno != ENOENT) return failed(what, path, errno);
  if (t.exists) {
    if (!S_ISREG(t.st.st_mode)) return refused(what, path, not_a_file(t.st.st_mode));
    if (read_only(t.path, t.st)) return refused(what, path, "这是只读文件");
    return {};
  }
  struct stat folder {};
  if (::stat(folder_of(t.path).c_str(), &folder) != 0) return failed(what, path, errno);
  if (!S_ISDIR(folder.st_mode)) return failed(what, path, ENOTDIR);
  return {};
}

mode_t mode_for(const Target& t) {
  if (t.exists) return t.st.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Gives the file that will replace the target the target's owner and group;
// kOwnerWouldChange when the saver may not (another user's file, a group the
// saver is not in), which root always may.
int keep_owner(int fd, const Target& t) {
  if (!t.exists) return 0;
  struct stat made {};
  if (::fstat(fd, &made) != 0) return errno;
  if (made.st_uid == t.st.st_uid && made.st_gid == t.st.st_gid) return 0;
  if (::fchown(fd, t.st.st_uid, t.st.st_gid) == 0) return 0;
  return errno == EPERM ? kOwnerWouldChange : errno;
}

// The file beside the target that is to replace it, owned as the target is.
int open_replacement(const Target& t, TempFile& temp) {
  if (const int err = open_temp(folder_of(t.path), mode_for(t), temp, "temp"))
    return err == ENOENT ? kNoFileCanBeMade : err;  // the folder is there, as find_target saw
  return keep_owner(temp.fd, t);
}

// Replacing is not for this file, but it is writable: its owner would change,
// or no file can be made beside it.
bool write_it_in_place(const Target& t, const TempFile& temp, int err) {
  return t.exists && (err == kOwnerWouldChange || (temp.fd < 0 && (err == EACCES || err == EPERM)));
}

// ---- the old contents, kept while a file is written in place ----------------
//
// A file written in place holds neither its old nor its new contents while
// the bytes go over it. So before the first byte changes, a complete copy of
// the old contents is made and synced under a name of its own beside the file
// ("r.csv.zhuheng-old-INODE"), or with the temporary files where no file can
// be made there; it is removed once the new contents are synced. A save that
// was killed between leaves that copy, and the next save of the file puts it
// back before anything else, so the file always has one whole version: the
// old one, or the new one.

std::string base_name(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The two places the copy of a file's old contents may stand.
std::vector<std::string> old_copy_names(const Target& t) {
  const std::string ino = std::to_string(t.st.st_ino);
  return {folder_of(t.path) + "/" + base_name(t.path) + ".zhuheng-old-" + ino,
          temp_folder() + "/zhuheng-old-" + std::to_string(t.st.st_dev) + "-" + ino + "-" +
              base_name(t.path)};
}

// A copy a save of this user's left: a plain file of one name that is the
// saver's own, so none another user placed there is ever taken for one.
int open_old_copy(const std::string& name) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_uid == ::geteuid())
    return fd;
  ::close(fd);
  return -1;
}

// Puts back the old contents an interrupted save kept, into the file open
// (and locked) as `fd`, then removes the copy; an errno, or 0.
int restore_old_copy(int fd, const Target& t) {
  for (const std::string& name : old_copy_names(t)) {
    const int copy = open_old_copy(name);
    if (copy < 0) continue;
    struct stat st {};
    int err = ::fstat(copy, &st) == 0 ? 0 : errno;
    if (!err) err = fault("restore");
    if (!err) err = copy_bytes(copy, st.st_size, fd);
    if (!err && (::ftruncate(fd, st.st_size) != 0 || !synced(fd))) err = errno;
    ::close(copy);
    if (err) return err;
    ::unlink(name.c_str());
  }
  return 0;
}

// The copy of the old contents while the new ones are written.
class OldCopy {
 public:
  OldCopy() = default;
  OldCopy(const OldCopy&) = delete;
  OldCopy& operator=(const OldCopy&) = delete;
  // Copies the file open as `fd` and names the copy once it is complete and
  // synced; beside the file, else with the temporary files.
  int keep(int fd, const Target& t) {
    const std::vector<std::string> names = old_copy_names(t);
    TempFile copy;
    int err = open_temp(folder_of(t.path), 0600, copy, "backup");
    std::size_t where = 0;
    if (err == EACCES || err == EPERM || err == EROFS || err == ENOENT) {
      copy.fd = -1;
      where = 1;
      err = open_temp(temp_folder(), 0600, copy, "backup-temp");
    }
    if (err) return err;
    if ((err = copy_bytes(fd, t.st.st_size, copy.fd, -1))) return err;
    if (!synced(copy.fd)) return errno;
    if ((err = link_into_place(copy, names[where], false))) return err;
    name_ = names[where];
    sync_folder(folder_of(name_));
    return 0;
  }
  // Copies the old contents back into the file open as `fd`; false when
  // that failed too, and the copy stays for the next save.
  bool put_back(int fd) const {
    const int copy = open_old_copy(name_);
    if (copy < 0) return false;
    struct stat st {};
    const bool back = ::fstat(copy, &st) == 0 && copy_bytes(copy, st.st_size, fd) == 0 &&
                      ::ftruncate(fd, st.st_size) == 0 && synced(fd);
    ::close(copy);
    return back;
  }
  // The new contents are synced: the old ones are no longer needed.
  void drop() {
    if (!name_.empty()) ::unlink(name_.c_str());
    name_.clear();
  }

 private:
  std::string name_;
};

// After the target was replaced whole, a copy an interrupted save kept of its
// earlier contents is of no more use.
void drop_old_copies(const Target& t) {
  if (!t.exists) return;
  for (const std::string& name : old_copy_names(t)) {
    const int copy = open_old_copy(name);
    if (copy < 0) continue;
    ::close(copy);
    ::unlink(name.c_str());
  }
}

// ---- saves made durable together ---------------------------------------------

// The file systems a run's saves wrote to, each by a folder open on it.
struct Written {
  dev_t device;
  int folder;
};
std::optional<std::vector<Written>> durable_together;

// Whether the file about to be named in `folder` is synced at the end of the
// run rather than now; a folder that cannot be opened to sync it then is
// synced now.
bool synced_later(const std::string& folder) {
  if (!durable_together) return false;
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return false;
  for (const Written& w : *durable_together)
    if (w.device == st.st_dev) return true;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  durable_together->push_back({st.st_dev, fd});
  return true;
}

// The mode comes last: a change of owner clears the set-id bits.
int put_in_place(const Target& t, TempFile& temp) {
  if (::fchmod(temp.fd, mode_for(t)) != 0) return errno;
  if (!synced_later(folder_of(t.path)) && !synced(temp.fd)) return errno;
  if (const int err = link_into_place(temp, t.path, t.exists)) return err;
  drop_old_copies(t);
  return 0;
}

// ---- writing in place -------------------------------------------------------

// Another save by this program writing the same file in place holds the lock
// for as long as its write takes, milliseconds for a report: waiting up to a
// second lets two saves one after the other both succeed, while a lock held
// longer (a long batch writing its results) is told rather than waited for.
// A file system without locks is written as before locks were taken.
int lock_exclusively(int fd) {
  if (const int err = fault("lock")) return err;
  for (int tries = 0;; ++tries) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
    if (errno == EINTR) continue;
    if (errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL) return 0;
    if (errno != EWOULDBLOCK || tries == 100) return errno;
    ::usleep(10000);
  }
}

struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);  // the lock goes with it
  }
};

// The new contents of a file written in place: in memory, or gathered in a
// spool file.
struct NewBytes {
  std::string_view memory;
  int spool = -1;
  off_t size() const {
    struct stat st {};
    if (spool < 0) return static_cast<off_t>(memory.size());
    return ::fstat(spool, &st) == 0 ? st.st_size : -1;
  }
  int write_to(int fd) const {
    if (spool >= 0) return copy_bytes(spool, size(), fd);
    return write_all(fd, memory, 0) ? 0 : errno;
  }
};

// Writes over the file's own content, for every name it has: locked, the old
// contents an interrupted save kept put back, a copy of the old contents kept
// until the new ones are synced, the space reserved so a full disk is found
// before a byte of the file changes.
int write_in_place(Target t, const NewBytes& bytes) {
  const off_t size = bytes.size();
  if (size < 0) return errno;
  if (const int err = fault("inplace")) return err;
  Fd f;
  f.fd = ::open(t.path.c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (f.fd < 0 && errno == EACCES && ::access(t.path.c_str(), W_OK) == 0) return kCannotKeepOld;
  if (f.fd < 0) return errno;
  if (::fstat(f.fd, &t.st) != 0) return errno;
  if (!S_ISREG(t.st.st_mode)) return EINVAL;
  if (const int err = lock_exclusively(f.fd)) return err;
  if (const int err = restore_old_copy(f.fd, t)) return err;
  if (::fstat(f.fd, &t.st) != 0) return errno;
  OldCopy old;
  if (const int err = old.keep(f.fd, t)) return err;
  int err = fault("reserve");
  if (!err && size > t.st.st_size) {
    err = ::posix_fallocate(f.fd, 0, size);
    if (err == EOPNOTSUPP || err == EINVAL) err = 0;
  }
  if (!err) err = bytes.write_to(f.fd);
  if (!err && (::ftruncate(f.fd, size) != 0 || !synced(f.fd))) err = errno;
  // A write that failed midway has the old contents put back at once.
  if (!err || old.put_back(f.fd)) old.drop();
  return err;
}

// The bytes written to one of this program's open descriptors, as a pipe is
// written: at where it stands, nothing replaced.
int write_to_descriptor(int fd, const NewBytes& bytes) {
  if (bytes.spool >= 0) return copy_bytes(bytes.spool, bytes.size(), fd, -1);
  return write_all(fd, bytes.memory) ? 0 : errno;
}

}  // namespace

std::string write_failure(int err) {
  switch (err) {
    case ENOSPC:
      return "磁盘已满，请腾出空间或换一个位置保存";
    case EDQUOT:
      return "超出了磁盘配额，请腾出空间或换一个位置保存";
    case EACCES:
    case EPERM:
      return "没有写入权限，请换一个文件夹保存";
    case EROFS:
      return "这是只读文件系统，请换一个位置保存";
    case ENOENT:
      return "文件夹不存在，请先建立文件夹或换一个位置";
    case ENOTDIR:
      return "路径中有一部分不是文件夹";
    case ENAMETOOLONG:
      return "文件名太长";
    case ELOOP:
      return "符号链接嵌套过多";
    case EIO:
      return "读写设备出错，请检查磁盘或存储设备";
    case ETXTBSY:
    case EBUSY:
      return "文件正被占用";
    case EWOULDBLOCK:
      return "文件正被另一个程序保存，请稍后再试";
    case EFBIG:
      return "文件超出了这个位置允许的大小";
    case ENOMEM:
      return "内存不足";
    case EBADF:
      return "这个输出没有打开，或不能写入";
    case EEXIST:
      return "已有同名的文件";
    default:
      return "系统错误（代码 " + std::to_string(err) + "）";
  }
}

std::string not_a_file(unsigned mode) {
  if (S_ISDIR(mode)) return "这是一个文件夹";
  if (S_ISFIFO(mode)) return "这是一个命名管道";
  if (S_ISSOCK(mode)) return "这是一个套接字";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "这是一个设备";
  return "这不是普通文件";
}

std::string temp_folder() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp && *tmp ? tmp : "/tmp";
}

int open_spool() {
  TempFile spool;
  if (open_temp(temp_folder(), 0600, spool, "spool") != 0 || !spool.name.empty()) return -1;
  return std::exchange(spool.fd, -1);
}

int write_spool(int fd, std::string_view bytes) {
  return write_all(fd, bytes) ? 0 : errno;
}

void set_save_fault(SaveFault f) {
  fault_hook() = std::move(f);
}

SaveResult save_file(const std::string& path, std::string_view bytes, std::string_view what) {
  Target t;
  if (std::string refusal = find_target(path, what, t); !refusal.empty()) return {false, refusal};
  const NewBytes given{bytes};
  if (t.descriptor >= 0) return outcome(what, path, write_to_descriptor(t.descriptor, given));
  if (t.several_names()) return outcome(what, path, write_in_place(t, given));
  TempFile temp;
  int err = open_replacement(t, temp);
  if (!err && !write_all(temp.fd, bytes)) err = errno;
  if (!err) err = put_in_place(t, temp);
  if (write_it_in_place(t, temp, err)) err = write_in_place(t, given);
  return outcome(what, path, err);
}

DurableTogether::DurableTogether() {
  durable_together.emplace();
}

DurableTogether::~DurableTogether() {
  for (const Written& w : *durable_together) ::close(w.folder);
  durable_together.reset();
}

// Each file system once: its files' contents and names, and the folders'.
SaveResult DurableTogether::finish(std::string_view what, const std::string& where) {
  int err = 0;
  for (const Written& w : *durable_together) {
    const int failed_now = fault("sync");
    if (failed_now || ::syncfs(w.folder) != 0) err = err ? err : failed_now ? failed_now : errno;
    ::close(w.folder);
  }
  durable_together->clear();
  return outcome(what, where, err);
}

SaveResult make_folder(const std::string& path, std::string_view what) {
  const auto said = [&](const std::string& why) {
    return SaveResult{false, std::string(what) + "文件夹“" + path + "”未能建立：" + why + "。"};
  };
  Resolved r;
  ForeignLink foreign;
  if (const int err = resolve_links(path, r, foreign)) {
    if (err != kForeignLink) return said(write_failure(err));
    return said("符号链接“" + foreign.path + "”属于" + user_called(foreign.owner) +
                "，在所有人都可写的粘滞文件夹中只跟随本人或文件夹主人的链接");
  }
  // What is missing of the path is made a folder at a time, from the top.
  std::string made = r.path.starts_with('/') ? "/" : "";
  for (std::size_t at = 0; at != std::string::npos;) {
    const auto from = r.path.find_first_not_of('/', at);
    if (from == std::string::npos) break;
    at = r.path.find('/', from);
    const std::string part = r.path.substr(from, at == std::string::npos ? at : at - from);
    made = joined(made, part);
    if (part == "." || part == "..") continue;
    struct stat st {};
    if (::stat(made.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return said("“" + made + "”不是文件夹");
      continue;
    }
    if (errno != ENOENT) return said(write_failure(errno));
    if (const int err = fault("folder")) return said(write_failure(err));
    if (::mkdir(made.c_str(), 0777) != 0 && errno != EEXIST) return said(write_failure(errno));
  }
  return {true, {}};
}

// ---- a save that streams ----------------------------------------------------

struct SaveStream::Impl {
  std::string path, what;
  Target target;
  // The new bytes: the file that replaces the target, or, for a target
  // written in place (or a descriptor), a spool they are copied from once
  // complete, so a run that fails midway leaves the earlier file whole.
  TempFile file;
  bool in_place = false;
  bool done = false;
  std::string error;
  std::string buffer;

  void fail(int err) {
    if (error.empty()) error = failed(what, path, err);
  }
  bool flush() {
    if (!error.empty()) return false;
    if (!write_all(file.fd, buffer)) fail(errno);
    buffer.clear();
    return error.empty();
  }
};

SaveStream::SaveStream(const std::string& path, std::string_view what)
    : impl_(std::make_unique<Impl>()) {
  Impl& s = *impl_;
  s.path = path;
  s.what = what;
  s.error = find_target(path, what, s.target);
  if (!s.error.empty()) return;
  s.in_place = s.target.several_names() || s.target.descriptor >= 0;
  int err = 0;
  if (!s.in_place) {
    err = open_replacement(s.target, s.file);
    s.in_place = write_it_in_place(s.target, s.file, err);
  }
  // The spool stands beside the target where a file can be made there, else
  // with the temporary files; either way unnamed, so nothing stays behind.
  if (s.in_place && s.file.fd < 0) {
    err = s.target.descriptor >= 0 ? ENOENT
                                   : open_temp(folder_of(s.target.path), 0600, s.file, "temp");
    if (err) err = open_temp(temp_folder(), 0600, s.file, "spool");
  } else if (s.in_place) {
    // The replacement turned spool: the saver's own, to be opened again by name.
    err = ::fchmod(s.file.fd, 0600) == 0 ? 0 : errno;
  }
  if (err) s.fail(err);
  s.buffer.reserve(1 << 16);
}

SaveStream::~SaveStream() = default;

bool SaveStream::ok() const {
  return impl_->error.empty() && !impl_->done;
}

const std::string& SaveStream::error() const {
  return impl_->error;
}

bool SaveStream::write(std::string_view bytes) {
  Impl& s = *impl_;
  if (!ok()) return false;
  s.buffer += bytes;
  return s.buffer.size() < (1 << 16) || s.flush();
}

std::string SaveStream::file_name() const {
  return "/proc/self/fd/" + std::to_string(impl_->file.fd);
}

SaveResult SaveStream::commit() {
  Impl& s = *impl_;
  if (!ok() || !s.flush()) return {false, s.error};
  s.done = true;
  const NewBytes spooled{{}, s.file.fd};
  const int err = s.target.descriptor >= 0 ? write_to_descriptor(s.target.descriptor, spooled)
                  : s.in_place             ? write_in_place(s.target, spooled)
                                           : put_in_place(s.target, s.file);
  if (err) s.fail(err);
  return {s.error.empty(), s.error};
}

}  // namespace zh
