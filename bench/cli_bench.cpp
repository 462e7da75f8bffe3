// Whole runs of zhuheng-cli, one press of the smallest window, against a
// program that only starts and exits with the same runtime (cli_floor). The
// two run alternately, so a busy machine slows both; the ratio of the
// medians is what counts. Output goes to /dev/null.
//
//   cli_bench [--runs N]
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

double run_ms(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const auto t0 = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) {
    std::perror(argv[0]);
    std::exit(1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  const auto t1 = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&files);
  return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 200;
  if (argc == 3 && std::string(argv[1]) == "--runs") runs = std::max(1, std::atoi(argv[2]));
  const struct {
    const char* what;
    std::vector<std::string> args;
  } cases[] = {
      {"press, every control as JSON", {ZH_CLI, "Form_zjpl", "Command1!"}},
      {"press, one --get", {ZH_CLI, "Form_zjpl", "Command1!", "--get", "Text3"}},
  };
  std::printf("%-30s %9s %9s %7s\n", "zhuheng-cli", "ms", "floor ms", "ratio");
  for (const auto& c : cases) {
    std::vector<double> t, floor;
    for (int r = 0; r < runs; ++r) {
      t.push_back(run_ms(c.args));
      floor.push_back(run_ms({ZH_CLI_FLOOR}));
    }
    std::printf("%-30s %9.3f %9.3f %7.2f\n", c.what, median(t), median(floor),
                median(t) / median(floor));
  }
  return 0;
}
