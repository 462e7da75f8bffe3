#pragma once
// Drives a window with steps written as on the command line (NAME=TEXT types,
// NAME#K picks item K, NAME! clicks) and compares its fields.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/step.hpp"

namespace zh {

// False at the first step that stopped early; the later steps do not run.
inline bool run_steps(Form& form, const std::vector<std::string>& steps) {
  for (const std::string& s : steps)
    if (!apply_step(form, parse_step(s))) return false;
  return true;
}

inline void expect_texts(const Form& form, const std::map<std::string, std::string>& expected) {
  for (const auto& [name, text] : expected) EXPECT_EQ(form.text_of(name), text) << name;
}

}  // namespace zh
