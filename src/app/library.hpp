#pragma once
// Libraries the command line opens only when a call needs them (the CSV
// library for a table, the workbook library and zlib for a workbook), by the
// sonames compiled in: a call that needs none does not load them at start.

#include <dlfcn.h>

namespace zh {

// A function pointer of a library's, and the name it has there.
template <typename Fn>
struct Binding {
  Fn& fn;
  const char* name;
};
template <typename Fn>
Binding<Fn> binding(Fn& fn, const char* name) {
  return {fn, name};
}

// Opens the library and binds every function given; false unless the
// library opened and has them all.
template <typename... Fn>
bool bind_library(const char* soname, Binding<Fn>... fns) {
  void* so = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!so) return false;
  ((fns.fn = reinterpret_cast<Fn>(::dlsym(so, fns.name))), ...);
  return ((fns.fn != nullptr) && ...);
}

}  // namespace zh
