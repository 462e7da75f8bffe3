#pragma once
// A case: a calculation a person keeps, as the window's name and the steps
// that bring a freshly opened window to the state they saw. UTF-8 JSON,
// extension .zhc:
//   {"format": 1, "window": "form_lt",
//    "steps": ["text1=10", "cmb_mc#1", "command1!", "Text14=150"]}

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/form.hpp"

namespace zh {

inline constexpr int kCaseFormat = 1;
inline constexpr const char* kCaseExtension = ".zhc";

struct Case {
  std::string window;
  std::vector<Step> steps;
};

// A file that is no case this program can replay, with the sentence why.
struct CaseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A case is a few steps; a file larger than this is no case, and no reader
// takes more of it.
constexpr std::size_t kLargestCase = 16u << 20;

// The file's bytes for a window's journal.
std::string case_bytes(const std::string& window, const std::vector<Step>& steps);

// Reads and checks a case without touching any window: the bytes must be a
// JSON object of this or an older format, naming a window `make` can open,
// with steps a person could make in it (known controls, items in range, the
// right kind of action). `make` opens a fresh window by name, or gives
// nullptr for an unknown one.
Case read_case(std::string_view bytes,
               const std::function<std::unique_ptr<Form>(std::string_view)>& make);

}  // namespace zh
