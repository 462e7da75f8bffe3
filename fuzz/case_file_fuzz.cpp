// The case-file reader on any bytes: a case or a CaseError with its sentence.
// A case it reads writes back to bytes it reads as the same case, and
// replaying it runs every step to its end or its stop with no exception and
// no number that is not finite on the window (unless the case typed one).
#include <cstdint>
#include <string>

#include "app/headless.hpp"
#include "core/case_file.hpp"
#include "core/step.hpp"
#include "fault.hpp"
#include "monkey.hpp"
#include "windows/registry.hpp"

namespace {

constexpr std::size_t kMaxReplayed = 64;

bool same(const zh::Case& a, const zh::Case& b) {
  if (a.window != b.window || a.steps.size() != b.steps.size()) return false;
  for (std::size_t i = 0; i < a.steps.size(); ++i)
    if (zh::step_text(a.steps[i]) != zh::step_text(b.steps[i])) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  zh::Case c;
  try {
    c = zh::read_case(bytes, zh::make_form);
  } catch (const zh::CaseError&) {
    return 0;
  }
  const std::string written = zh::case_bytes(c.window, c.steps);
  try {
    zh::fuzz::expect(same(c, zh::read_case(written, zh::make_form)),
                     "the case written back reads as another", written);
  } catch (const zh::CaseError& e) {
    zh::fuzz::fault(std::string("the case written back is refused: ") + e.what(), written);
  }
  if (c.steps.size() > kMaxReplayed) c.steps.resize(kMaxReplayed);
  zh::HeadlessRun run = zh::open_headless(zh::make_form(c.window), zh::monkey::kMonkeyToday);
  try {
    run.apply(c.steps);
  } catch (const std::exception& e) {
    zh::fuzz::fault(std::string("replaying a case that was read threw: ") + e.what(), written);
  }
  // A case may type the words itself; then they prove nothing.
  for (const zh::Step& s : c.steps)
    if (zh::monkey::holds_not_finite(s.text)) return 0;
  if (const auto shown = zh::monkey::fault_shown(*run.form, 0)) zh::fuzz::fault(*shown, written);
  return 0;
}
