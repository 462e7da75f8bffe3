#pragma once
// Libraries the command line opens only when a call needs them (the CSV
// library for a table, the workbook library for a workbook), by the
// sonames compiled in: a call that needs none does not load them at start.

#include <dlfcn.h>

namespace zh {

// The function `name` of an opened library, or nullptr.
template <typename Fn>
void bind(void* so, Fn& fn, const char* name) {
  fn = reinterpret_cast<Fn>(::dlsym(so, name));
}

}  // namespace zh
