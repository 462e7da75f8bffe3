// The command line's argument handling: the input is the arguments, split at
// NUL bytes. Whatever they are, zhuheng-cli ends with 0, 1 or 2, and a usage
// error (2) is told in one sentence on stderr with nothing on stdout.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli.hpp"
#include "fault.hpp"
#include "sandbox.hpp"

namespace {

constexpr std::size_t kMaxArguments = 24;

std::vector<std::string> arguments(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args{"zhuheng-cli"};
  std::string arg;
  for (std::size_t i = 0; i < size && args.size() < kMaxArguments; ++i) {
    if (data[i] != 0) {
      arg += static_cast<char>(data[i]);
      continue;
    }
    args.push_back(std::move(arg));
    arg.clear();
  }
  if (!arg.empty() && args.size() < kMaxArguments) args.push_back(std::move(arg));
  return args;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zh::fuzz::sandbox();
  const std::vector<std::string> args = arguments(data, size);
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  const int status = zh::run_cli(static_cast<int>(argv.size()), argv.data(), out, err);
  std::string context;
  for (const std::string& a : args) context += "[" + a + "] ";
  zh::fuzz::expect(status >= 0 && status <= 2, "exit status " + std::to_string(status), context);
  if (status == 2) {
    const std::string e = err.str();
    zh::fuzz::expect(out.str().empty(), "a usage error printed on stdout", context);
    zh::fuzz::expect(e.rfind("zhuheng-cli: ", 0) == 0 && e.find('\n') == e.size() - 1,
                     "a usage error is not one sentence: " + e, context);
  }
  return 0;
}
