// The step parser on any text: a step or a usage error, nothing else; the
// step written back reads as the same step; and checking it against a window
// either accepts it or says why in a usage error.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/step.hpp"
#include "fault.hpp"
#include "windows/registry.hpp"

namespace {

bool same(const zh::Step& a, const zh::Step& b) {
  return a.op == b.op && a.control == b.control && a.text == b.text && a.index == b.index;
}

const zh::Form& window(std::size_t k) {
  static std::vector<std::unique_ptr<zh::Form>> forms = [] {
    std::vector<std::unique_ptr<zh::Form>> all;
    for (const zh::WindowEntry& w : zh::windows()) all.push_back(w.make());
    return all;
  }();
  return *forms[k % forms.size()];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string s(reinterpret_cast<const char*>(data) + 1, size - 1);
  zh::Step step;
  try {
    step = zh::parse_step(s);
  } catch (const zh::UsageError&) {
    return 0;
  }
  const std::string written = zh::step_text(step);
  zh::Step again;
  try {
    again = zh::parse_step(written);
  } catch (const zh::UsageError& e) {
    zh::fuzz::fault("the step written as " + written + " does not read back: " + e.what());
  }
  zh::fuzz::expect(same(step, again), "the step " + s + " reads back from " + written + " changed");
  try {
    zh::check_step(window(data[0]), step);
  } catch (const zh::UsageError&) {
  }
  return 0;
}
