#pragma once
// How a fuzz target reports a fault: the sentence and what reproduces it on
// stderr, then abort, which the fuzzer keeps as a crash and a test run fails on.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace zh::fuzz {

[[noreturn]] inline void fault(const std::string& what, const std::string& context = {}) {
  std::fprintf(stderr, "FAULT: %s\n%s\n", what.c_str(), context.c_str());
  std::abort();
}

inline void expect(bool ok, const std::string& what, const std::string& context = {}) {
  if (!ok) fault(what, context);
}

}  // namespace zh::fuzz
