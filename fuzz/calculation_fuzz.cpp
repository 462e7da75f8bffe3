// A whole calculation: the input's bytes choose a registered window (or the
// one ZH_FUZZ_WINDOW names) and the steps a monkey makes in it; after every
// step the window must show no number that is not finite, and no action a
// person could take may end in an exception. At exit the executions per
// window are told on stderr.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "core/case_file.hpp"
#include "fault.hpp"
#include "monkey.hpp"

namespace {

constexpr int kMaxSteps = 200;

struct Tally {
  std::map<std::string, std::pair<std::size_t, std::size_t>> runs;  // executions, steps
  ~Tally() {
    for (const auto& [window, n] : runs)
      std::fprintf(stderr, "window %s: %zu executions, %zu steps\n", window.c_str(), n.first,
                   n.second);
  }
};

Tally& tally() {
  static Tally t;
  return t;
}

const zh::WindowEntry* only_window() {
  static const zh::WindowEntry* only = []() -> const zh::WindowEntry* {
    const char* name = std::getenv("ZH_FUZZ_WINDOW");
    if (!name || !*name) return nullptr;
    if (const zh::WindowEntry* w = zh::find_window(name)) return w;
    std::fprintf(stderr, "ZH_FUZZ_WINDOW: no window %s\n", name);
    std::exit(2);
  }();
  return only;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zh::monkey::ByteChoices choices(data, size);
  const auto& all = zh::windows();
  const zh::WindowEntry& window = only_window() ? *only_window() : all[choices.below(all.size())];
  zh::monkey::Monkey monkey(window, choices);
  int steps = 0;
  for (; steps == 0 || (steps < kMaxSteps && choices.more()); ++steps) {
    if (const auto fault = monkey.step())
      zh::fuzz::fault(window.name + ": " + *fault,
                      zh::case_bytes(window.name, monkey.form().journal()));
  }
  auto& n = tally().runs[window.name];
  ++n.first;
  n.second += static_cast<std::size_t>(steps);
  return 0;
}
