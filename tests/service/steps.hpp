#pragma once
// Steps as the command line writes them (NAME=TEXT types, NAME#K picks item
// K, NAME! clicks), applied to a fresh window of the serviceability checks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/form.hpp"
#include "core/step.hpp"

namespace zh::test {

// False at the first step that stops; the steps after it are not applied.
inline bool run(Form& form, const std::vector<std::string>& steps) {
  for (const std::string& s : steps)
    if (!apply_step(form, parse_step(s))) return false;
  return true;
}

// A window after its opening events, with the given steps applied.
template <typename F>
struct Opened {
  F form;
  explicit Opened(const std::vector<std::string>& steps = {}) {
    form.open(Today{2003, 7, 15, "/"});
    EXPECT_TRUE(run(form, steps));
  }
  const std::string& operator[](const char* name) const { return form.text_of(name); }
};

}  // namespace zh::test
