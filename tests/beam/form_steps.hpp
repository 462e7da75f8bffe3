#pragma once
// Drives a window with steps written as on the command line (NAME=TEXT types,
// NAME#K picks item K, NAME! clicks) and compares its fields.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/form.hpp"
#include "core/step.hpp"

namespace zh {

// A window as the launcher opens it: its opening events have run.
template <typename F>
struct Opened : F {
  Opened() { this->open(Today{}); }
};

// False at the first step that stopped early; the later steps do not run.
inline bool run_steps(Form& form, const std::vector<std::string>& steps) {
  for (const std::string& s : steps)
    if (!apply_step(form, parse_step(s))) return false;
  return true;
}

inline void expect_texts(const Form& form, const std::map<std::string, std::string>& expected) {
  for (const auto& [name, text] : expected) EXPECT_EQ(form.text_of(name), text) << name;
}

// The last action stopped at `control` with a sentence that begins with
// `sentence` (a guard adds which results it wrote or emptied).
inline void expect_stop(const Form& form, const std::string& control, const std::string& sentence) {
  ASSERT_TRUE(form.last_stop());
  EXPECT_EQ(form.last_stop()->control, control);
  EXPECT_EQ(form.last_stop()->sentence.substr(0, sentence.size()), sentence);
}

}  // namespace zh
