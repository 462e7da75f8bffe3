#pragma once
// zhuheng-cli: opens one window headless, applies a person's steps to it and
// prints the result as JSON (or chosen control texts).

#include <iosfwd>

namespace zh {

// Exit status: 0 every action ran to its end, 1 an action stopped on bad input,
// 2 a usage error (with a sentence on `err`).
int run_cli(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace zh
