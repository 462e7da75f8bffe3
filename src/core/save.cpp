#include "core/save.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <random>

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

// What went wrong, said in Chinese with what to do about it.
std::string reason(int err) {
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
    default:
      return "系统错误（代码 " + std::to_string(err) + "）";
  }
}

std::string failed(std::string_view what, const std::string& path, int err) {
  return std::string(what) + "未能保存到“" + path + "”：" + reason(err) + "。";
}

std::string refused(std::string_view what, const std::string& path, const std::string& why) {
  return std::string(what) + "未能保存到“" + path + "”：" + why + "，文件未写入。";
}

// What a path that is not a plain file is, for the person.
std::string kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return "这是一个文件夹";
  if (S_ISFIFO(mode)) return "这是一个命名管道";
  if (S_ISSOCK(mode)) return "这是一个套接字";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "这是一个设备";
  return "这不是普通文件";
}

std::string folder_of(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows symbolic links to the file they name (which need not exist yet);
// ELOOP past 40 links.
int resolve_links(std::string& path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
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
  ~TempFile() {
    if (fd >= 0) ::close(fd);
    if (!name.empty()) ::unlink(name.c_str());
  }
};

int open_temp(const std::string& folder, mode_t mode, TempFile& t) {
  if (const int err = fault("temp")) return err;
  t.fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  if (t.fd >= 0) return 0;
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::string name = random_name(folder);
    t.fd = ::open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode);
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

int replace_atomically(const std::string& target, std::string_view bytes, const struct stat* old,
                       TempFile& t) {
  mode_t mode = 0;
  if (old) {
    mode = old->st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (const int err = open_temp(folder_of(target), mode, t)) return err;
  if (!write_all(t.fd, bytes) || ::fchmod(t.fd, mode) != 0) return errno;
  // Root saving over another user's report leaves it theirs.
  if (old && ::geteuid() == 0 && (old->st_uid != 0 || old->st_gid != 0) &&
      ::fchown(t.fd, old->st_uid, old->st_gid) != 0)
    return errno;
  if (!synced(t.fd)) return errno;
  return link_into_place(t, target, old != nullptr);
}

// Writes over the file's own content, for every name it has. Its space is
// reserved first, so a full disk is found before a byte changes.
int overwrite(int fd, std::string_view bytes) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return errno;
  if (!S_ISREG(st.st_mode)) return EINVAL;
  const auto size = static_cast<off_t>(bytes.size());
  if (size > st.st_size) {
    const int err = ::posix_fallocate(fd, 0, size);
    if (err != 0 && err != EOPNOTSUPP && err != EINVAL) return err;
  }
  if (!write_all(fd, bytes, 0) || ::ftruncate(fd, size) != 0 || !synced(fd)) return errno;
  return 0;
}

int write_in_place(const std::string& target, std::string_view bytes) {
  if (const int err = fault("inplace")) return err;
  const int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno;
  const int err = overwrite(fd, bytes);
  ::close(fd);
  return err;
}

}  // namespace

void set_save_fault(SaveFault f) {
  fault_hook() = std::move(f);
}

SaveResult save_file(const std::string& path, std::string_view bytes, std::string_view what) {
  std::string target = path;
  if (const int err = resolve_links(target)) return {false, failed(what, path, err)};
  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) return {false, failed(what, path, errno)};
  if (exists) {
    if (!S_ISREG(st.st_mode)) return {false, refused(what, path, kind_of(st.st_mode))};
    if (read_only(target, st)) return {false, refused(what, path, "这是只读文件")};
    if (st.st_nlink > 1) {
      const int err = write_in_place(target, bytes);
      return err ? SaveResult{false, failed(what, path, err)} : SaveResult{true, {}};
    }
  } else {
    struct stat folder {};
    if (::stat(folder_of(target).c_str(), &folder) != 0) return {false, failed(what, path, errno)};
    if (!S_ISDIR(folder.st_mode)) return {false, failed(what, path, ENOTDIR)};
  }
  TempFile temp;
  int err = replace_atomically(target, bytes, exists ? &st : nullptr, temp);
  // No file can be made beside a writable report: write the report itself.
  if (exists && temp.fd < 0 && (err == EACCES || err == EPERM)) err = write_in_place(target, bytes);
  return err ? SaveResult{false, failed(what, path, err)} : SaveResult{true, {}};
}

}  // namespace zh
