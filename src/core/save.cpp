#include "core/save.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <random>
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

std::string failed(std::string_view what, const std::string& path, int err) {
  const std::string why =
      err == kNoFileCanBeMade ? "这个文件夹里不能建立文件，请换一个文件夹保存" : write_failure(err);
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

// Follows symbolic links to the file they name (which need not exist yet);
// ELOOP past 40 links. A link in a sticky folder everyone may write in is
// followed only when the saver or the folder's owner made it (the kernel's
// protected-links rule, which links followed here by hand would escape).
int resolve_links(std::string& path, ForeignLink& foreign) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
    struct stat folder {};
    if (::stat(folder_of(path).c_str(), &folder) != 0) return errno;
    if (shared_folder(folder) && st.st_uid != ::geteuid() && st.st_uid != folder.st_uid) {
      foreign = {path, st.st_uid};
      return kForeignLink;
    }
    char target[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
    if (n < 0) return errno;
    const std::string to(target, static_cast<std::size_t>(n));
    path = !to.empty() && to[0] == '/' ? to : folder_of(path) + "/" + to;
  }
  return ELOOP;
}

bool write_all(int fd, std::string_view bytes, off_t at = -1) {
  if (const int err = fault("write")) {
    errno = err;
    return false;
  }
  while (!bytes.empty()) {
    const ssize_t n = at < 0 ? ::write(fd, bytes.data(), bytes.size())
                             : ::pwrite(fd, bytes.data(), bytes.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
    if (at >= 0) at += n;
  }
  return true;
}

bool synced(int fd) {
  if (const int err = fault("sync")) {
    errno = err;
    return false;
  }
  return ::fsync(fd) == 0;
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

// Gives the finished temporary file the target's name. An unnamed file is
// linked under a fresh name first when a file stands there already, then
// renamed over it, so the old report stays whole until the new one replaces it.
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
  std::string path;  // the file the bytes go to, links followed
  bool exists = false;
  struct stat st {};
  // Every name of a file with several must see the new bytes.
  bool several_names() const { return exists && st.st_nlink > 1; }
};

// Where the bytes for `path` go; empty, or the sentence why they cannot.
std::string find_target(const std::string& path, std::string_view what, Target& t) {
  t.path = path;
  ForeignLink foreign;
  if (const int err = resolve_links(t.path, foreign)) {
    if (err != kForeignLink) return failed(what, path, err);
    return refused(what, path,
                   "符号链接“" + foreign.path + "”属于" + user_called(foreign.owner) +
                       "，在所有人都可写的粘滞文件夹中只跟随本人或文件夹主人的链接");
  }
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

// The mode comes last: a change of owner clears the set-id bits.
int put_in_place(const Target& t, TempFile& temp) {
  if (::fchmod(temp.fd, mode_for(t)) != 0 || !synced(temp.fd)) return errno;
  return link_into_place(temp, t.path, t.exists);
}

// Replacing is not for this file, but it is writable: its owner would change,
// or no file can be made beside it.
bool write_it_in_place(const Target& t, const TempFile& temp, int err) {
  return t.exists && (err == kOwnerWouldChange || (temp.fd < 0 && (err == EACCES || err == EPERM)));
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

// The file opened for writing over its content, locked, its space reserved
// for `size` bytes so a full disk is found before a byte changes.
int open_in_place(const std::string& target, off_t size, int& fd) {
  if (const int err = fault("inplace")) return err;
  fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return errno;
  if (!S_ISREG(st.st_mode)) return EINVAL;
  if (const int err = lock_exclusively(fd)) return err;
  if (size > st.st_size) {
    const int err = ::posix_fallocate(fd, 0, size);
    if (err != 0 && err != EOPNOTSUPP && err != EINVAL) return err;
  }
  return 0;
}

int end_in_place(int fd, off_t size) {
  return ::ftruncate(fd, size) == 0 && synced(fd) ? 0 : errno;
}

struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);  // the lock goes with it
  }
};

// Writes over the file's own content, for every name it has.
int write_in_place(const std::string& target, std::string_view bytes) {
  Fd f;
  const auto size = static_cast<off_t>(bytes.size());
  if (const int err = open_in_place(target, size, f.fd)) return err;
  if (!write_all(f.fd, bytes, 0)) return errno;
  return end_in_place(f.fd, size);
}

// The same with the bytes gathered in `spool`.
int copy_in_place(const std::string& target, int spool) {
  struct stat st {};
  if (::fstat(spool, &st) != 0) return errno;
  Fd f;
  if (const int err = open_in_place(target, st.st_size, f.fd)) return err;
  std::vector<char> buf(1 << 20);
  for (off_t at = 0; at < st.st_size;) {
    const ssize_t n = ::pread(spool, buf.data(), buf.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n == 0 ? EIO : errno;
    if (!write_all(f.fd, std::string_view(buf.data(), static_cast<std::size_t>(n)), at))
      return errno;
    at += n;
  }
  return end_in_place(f.fd, st.st_size);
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

void set_save_fault(SaveFault f) {
  fault_hook() = std::move(f);
}

SaveResult save_file(const std::string& path, std::string_view bytes, std::string_view what) {
  Target t;
  if (std::string refusal = find_target(path, what, t); !refusal.empty()) return {false, refusal};
  if (t.several_names()) return outcome(what, path, write_in_place(t.path, bytes));
  TempFile temp;
  int err = open_replacement(t, temp);
  if (!err && !write_all(temp.fd, bytes)) err = errno;
  if (!err) err = put_in_place(t, temp);
  if (write_it_in_place(t, temp, err)) err = write_in_place(t.path, bytes);
  return outcome(what, path, err);
}

// ---- a save that streams ----------------------------------------------------

struct SaveStream::Impl {
  std::string path, what;
  Target target;
  // The new bytes: the file that replaces the target, or, for a target
  // written in place, a spool they are copied from once complete, so a run
  // that fails midway leaves the earlier file whole.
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
  s.in_place = s.target.several_names();
  int err = 0;
  if (!s.in_place) {
    err = open_replacement(s.target, s.file);
    s.in_place = write_it_in_place(s.target, s.file, err);
  }
  // The spool stands beside the target where a file can be made there, else
  // with the temporary files; either way unnamed, so nothing stays behind.
  if (s.in_place && s.file.fd < 0) {
    err = open_temp(folder_of(s.target.path), 0600, s.file, "temp");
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
  const int err =
      s.in_place ? copy_in_place(s.target.path, s.file.fd) : put_in_place(s.target, s.file);
  if (err) s.fail(err);
  return {s.error.empty(), s.error};
}

}  // namespace zh
