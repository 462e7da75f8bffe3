#pragma once
// A beam window driven by the command line's steps, as a person drives it:
// NAME=TEXT types, NAME#K picks item K, NAME! clicks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/form.hpp"

namespace zh::test {

// Applies the steps in order; false as soon as one stops.
inline bool run_steps(Form& form, const std::vector<std::string>& steps) {
  for (const std::string& s : steps) {
    bool ran = true;
    if (const auto eq = s.find('='); eq != std::string::npos)
      ran = form.type(s.substr(0, eq), s.substr(eq + 1));
    else if (s.back() == '!')
      ran = form.click(s.substr(0, s.size() - 1));
    else if (const auto hash = s.find('#'); hash != std::string::npos)
      ran = form.pick(s.substr(0, hash), std::stoi(s.substr(hash + 1)));
    if (!ran) return false;
  }
  return true;
}

// The texts of the named controls, in order, for one comparison.
inline std::vector<std::string> texts(const Form& form, const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const std::string& n : names) out.push_back(form.text_of(n));
  return out;
}

// The last action stopped at `control`, saying `sentence`.
inline void expect_stopped(const Form& form, const std::string& control,
                           const std::string& sentence) {
  ASSERT_TRUE(form.last_stop());
  EXPECT_EQ(form.last_stop()->control, control);
  EXPECT_EQ(form.last_stop()->sentence, sentence);
}

}  // namespace zh::test
