/*
 * Turns Markdown into the bytes of a Word document by running the external pandoc program in a
 * temporary folder. docx_of_markdown looks for pandoc on PATH, has a Scratch make the folder,
 * writes the input there, runs pandoc and reads its output back. Each step needs the one before
 * it; the first to fail puts a sentence in `error` and ends the call with nothing. The Scratch has
 * to live until the output is read, because its destructor deletes both files.
 */
#include "core/docx.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/save.hpp"

extern char** environ;

namespace zh {

const char* const kNoPandoc =
    "没有找到 pandoc，无法生成 Word 文档（.docx）：请安装 Debian 软件包 pandoc（sudo apt install "
    "pandoc）。也可以导出 ODT，Word 和 WPS 都能打开";

namespace {

// The folder for pandoc's two files, removed with them when it goes.
class Scratch {
 public:
  Scratch() {
    std::string pattern = temp_folder() + "/zhuheng-docx-XXXXXX";
    // mkdtemp fills in the X's in place, so dir_ takes the finished name. On failure dir_ stays
    // empty, which the destructor and docx_of_markdown both test.
    if (::mkdtemp(pattern.data())) dir_ = pattern;
  }
  ~Scratch() {
    if (dir_.empty()) return;
    // rmdir removes only an empty folder, so these names must match the files docx_of_markdown
    // uses; another file there would leave the folder behind.
    for (const char* name : {"/book.md", "/book.docx"}) ::unlink((dir_ + name).c_str());
    ::rmdir(dir_.c_str());
  }
  // A copy would delete the folder while the other object still uses it.
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
};

bool write_whole(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = true;
  // write may take fewer bytes than asked: if it takes 4 of 10, the next call starts at 4 with 6
  // to go.
  for (std::size_t at = 0; ok && at < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
    ok = n > 0;
    if (ok) at += static_cast<std::size_t>(n);
  }
  // close stands first in the test so that the descriptor is closed after a failed write too.
  return ::close(fd) == 0 && ok;
}

std::optional<std::string> read_whole(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string out;
  char block[1 << 16];
  for (ssize_t n; (n = ::read(fd, block, sizeof block)) != 0;) {
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    out.append(block, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

// Runs pandoc with `args`, its output to nowhere; its exit status, or -1
// when it could not be started.
int run_pandoc(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  // argv points into the strings of `args`, which must stay unchanged until the spawn; the null
  // after them ends the list.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = ::posix_spawnp(&pid, "pandoc", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  // A signal can interrupt the wait with EINTR; waiting again still collects the child and its
  // status.
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

bool pandoc_found() {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  // With "/a:/b" the parts start at 0 and 3; `from` then becomes 6, past the size of 5, and the
  // loop ends.
  for (std::size_t from = 0; from <= dirs.size();) {
    const std::size_t colon = std::min(dirs.find(':', from), dirs.size());
    const std::string dir = dirs.substr(from, colon - from);
    if (!dir.empty() && ::access((dir + "/pandoc").c_str(), X_OK) == 0) return true;
    from = colon + 1;
  }
  return false;
}

std::optional<std::string> docx_of_markdown(std::string_view markdown, std::string& error,
                                            bool contents) {
  if (!pandoc_found()) {
    error = kNoPandoc;
    return std::nullopt;
  }
  const Scratch scratch;
  if (scratch.dir().empty()) {
    error = "Word 文档的临时文件夹未能建立（" + temp_folder() + "）：" + write_failure(errno);
    return std::nullopt;
  }
  const std::string in = scratch.dir() + "/book.md", out = scratch.dir() + "/book.docx";
  if (!write_whole(in, markdown)) {
    error = "Word 文档的临时文件未能写入（" + temp_folder() + "）：" + write_failure(errno);
    return std::nullopt;
  }
  std::vector<std::string> args = {"pandoc", "--from=markdown", "--to=docx", "--output=" + out};
  if (contents) args.insert(args.end(), {"--toc", "--toc-depth=1"});
  args.push_back(in);
  const int status = run_pandoc(args);
  if (status < 0) {
    error = kNoPandoc;
    return std::nullopt;
  }
  if (status != 0) {
    error = "pandoc 未能生成 Word 文档（退出码 " + std::to_string(status) + "）";
    return std::nullopt;
  }
  std::optional<std::string> bytes = read_whole(out);
  if (!bytes) error = "pandoc 生成的 Word 文档未能读回";
  return bytes;
}

}  // namespace zh
