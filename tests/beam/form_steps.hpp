#pragma once
// Beam windows opened as the launcher opens them, driven with steps written
// as on the command line (NAME=TEXT types, NAME#K picks item K, NAME! clicks).

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../support/window.hpp"
#include "core/form.hpp"

namespace zh {

// A window as the launcher opens it: its opening events have run.
template <typename F>
struct Opened : F {
  Opened() { this->open(Today{}); }
};

// The shared step and comparison helpers, by their short names.
using test::expect_stop;
using test::expect_texts;
using test::run_steps;

}  // namespace zh
