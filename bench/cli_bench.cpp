// Whole runs of zhuheng-cli, one press of the smallest window, against a
// program that only starts, writes a line and exits, linked with the same
// runtime and options (cli_floor), and the same floor loading the maths
// library as zhuheng-cli does (cli_floor_libm). The programs run
// alternately, so a busy machine slows all; the ratios of the medians are
// what counts. Output goes to /dev/null. With --instructions each run is
// also counted once under valgrind's callgrind, which repeats exactly.
//
//   cli_bench [--runs N] [--instructions]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs a program with its output to /dev/null and, when given, its standard
// error to the file `err`; the wall time in ms, or -1 when it cannot start.
double run_ms(const std::vector<std::string>& args, const char* err = nullptr) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  if (err)
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err, O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
  const auto t0 = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) {
    posix_spawn_file_actions_destroy(&files);
    return -1;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  const auto t1 = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&files);
  return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

// The instructions of one run, from callgrind's summary ("I   refs: 364,541");
// 0 when valgrind is not there.
double instructions(std::vector<std::string> args) {
  char err[] = "/tmp/zh-cli-bench-XXXXXX";
  const int fd = mkstemp(err);
  if (fd < 0) return 0;
  close(fd);
  args.insert(args.begin(), {"valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"});
  double refs = 0;
  if (run_ms(args, err) < 0) {
    unlink(err);
    return refs;
  }
  if (std::FILE* f = std::fopen(err, "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
      const std::string s = line;
      const auto at = s.find("refs:");
      if (at == std::string::npos) continue;
      std::string digits;
      for (const char c : s.substr(at)) {
        if (c >= '0' && c <= '9') digits += c;
      }
      refs = std::atof(digits.c_str());
    }
    std::fclose(f);
  }
  unlink(err);
  return refs;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 200;
  bool counted = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
    if (arg == "--instructions") counted = true;
  }
  const struct {
    const char* what;
    std::vector<std::string> args;
  } cases[] = {
      {"press, every control as JSON", {ZH_CLI, "Form_zjpl", "Command1!"}},
      {"press, one --get", {ZH_CLI, "Form_zjpl", "Command1!", "--get", "Text3"}},
  };
  const std::vector<std::string> floor = {ZH_CLI_FLOOR}, floor_libm = {ZH_CLI_FLOOR_LIBM};
  std::printf("%-30s %9s %9s %7s %9s %7s\n", "zhuheng-cli", "ms", "floor ms", "ratio", "+libm ms",
              "ratio");
  for (const auto& c : cases) {
    std::vector<double> t, f, fm;
    for (int r = 0; r < runs; ++r) {
      t.push_back(run_ms(c.args));
      f.push_back(run_ms(floor));
      fm.push_back(run_ms(floor_libm));
      if (t.back() < 0 || f.back() < 0 || fm.back() < 0) {
        std::fprintf(stderr, "cli_bench: %s or a floor cannot start\n", c.args[0].c_str());
        return 1;
      }
    }
    std::printf("%-30s %9.3f %9.3f %7.2f %9.3f %7.2f\n", c.what, median(t), median(f),
                median(t) / median(f), median(fm), median(t) / median(fm));
  }
  if (!counted) return 0;
  const double f = instructions(floor), fm = instructions(floor_libm);
  if (f == 0 || fm == 0) {
    std::fprintf(stderr, "cli_bench: --instructions runs valgrind, which is not installed\n");
    return 1;
  }
  std::printf("\n%-30s %9s %9s %7s %9s %7s\n", "instructions", "k", "floor k", "ratio", "+libm k",
              "ratio");
  for (const auto& c : cases) {
    const double n = instructions(c.args);
    std::printf("%-30s %9.1f %9.1f %7.2f %9.1f %7.2f\n", c.what, n / 1e3, f / 1e3, n / f, fm / 1e3,
                n / fm);
  }
  return 0;
}
