#pragma once
// Checks of what a person meets on a machine several people use. As root, a
// check runs in a child process that drops to an unprivileged user, so the
// root runs (CI) meet the permission rules a person does; as anyone else the
// child runs as that user. The child tells through its exit status, and a
// failed check also says what it saw.

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <functional>
#include <string>

namespace zh::test {

inline bool running_as_root() {
  return ::geteuid() == 0;
}

// Unprivileged users for root's runs: nobody, and a uid beside it that needs
// no account (sentences name it by number).
inline constexpr uid_t kNobody = 65534;
inline constexpr uid_t kSomeoneElse = 65533;

// Runs `check` in a child: as `uid` and `gid` (no other groups) when root
// runs the tests. Empty when the check held, else what it says went wrong.
inline std::string as_user(uid_t uid, gid_t gid, const std::function<std::string()>& check) {
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return "no pipe to the child";
  const pid_t child = ::fork();
  if (child < 0) return "no child process";
  if (child == 0) {
    ::close(report[0]);
    std::string said;
    if (running_as_root() &&
        (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)) {
      said = "the child could not become uid " + std::to_string(uid);
    } else {
      try {
        said = check();
      } catch (const std::exception& e) {
        said = std::string("the check threw: ") + e.what();
      }
    }
    const ssize_t written = ::write(report[1], said.data(), said.size());
    ::_exit(said.empty() && written == 0 ? 0 : 1);
  }
  ::close(report[1]);
  std::string said;
  char buf[512];
  for (ssize_t n; (n = ::read(report[0], buf, sizeof buf)) > 0;)
    said.append(buf, static_cast<std::size_t>(n));
  ::close(report[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  const bool held = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (held) return {};
  return said.empty() ? "the child ended with status " + std::to_string(status) : said;
}

inline std::string as_nobody(const std::function<std::string()>& check) {
  return as_user(kNobody, kNobody, check);
}

}  // namespace zh::test
