#pragma once
// zhuheng-cli run as a script runs it: a command line in a shell, its
// standard output, standard error and exit status.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/files.hpp"

namespace zh::test {

struct CliRun {
  int status = -1;
  std::string out, err;
};

// A word for the shell, quoted so it stays one.
inline std::string quoted(const std::string& s) {
  std::string q = "'";
  for (const char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// A command's standard output and exit status.
inline CliRun cli_command(const std::string& cmd) {
  CliRun r;
  FILE* p = ::popen(cmd.c_str(), "r");
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
  const int raw = ::pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

// `program` is the build tree's unless a check runs a copy of it elsewhere.
inline CliRun cli(const std::vector<std::string>& args, const std::string& program = ZH_CLI) {
  const std::string err_path =
      std::filesystem::temp_directory_path() / ("zh-cli-err-" + std::to_string(::getpid()));
  std::string cmd = quoted(program);
  for (const std::string& a : args) cmd += " " + quoted(a);
  CliRun r = cli_command(cmd + " 2>" + err_path);
  r.err = file_bytes(err_path);
  std::filesystem::remove(err_path);
  return r;
}

}  // namespace zh::test
