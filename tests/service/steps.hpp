#pragma once
// Steps as the command line writes them (NAME=TEXT types, NAME#K picks item
// K, NAME! clicks), applied to a fresh window of the serviceability checks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/window.hpp"
#include "core/form.hpp"

namespace zh::test {

enum class Then { Nothing, Calculate };

// A window after its opening events with the given steps applied, and then,
// when asked, a press of its 计算 (Command1) that must run to its end.
template <typename F>
struct Opened {
  F form;
  explicit Opened(const std::vector<std::string>& steps = {}, Then then = Then::Nothing) {
    form.open(Today{2003, 7, 15, "/"});
    EXPECT_TRUE(run_steps(form, steps));
    if (then == Then::Calculate) {
      EXPECT_TRUE(form.click("Command1")) << "the press stopped";
    }
  }
  // A press of 计算 that must stop; why it stopped.
  Stop stopped_press() {
    EXPECT_FALSE(form.click("Command1")) << "the press ran to its end";
    return form.last_stop().value_or(Stop{});
  }
  const std::string& operator[](const char* name) const { return form.text_of(name); }
};

}  // namespace zh::test
