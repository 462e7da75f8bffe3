#pragma once
// Fuzz targets that reach files keep theirs in a folder of their own, and
// every save fails as on a read-only disk, so no input can write anywhere.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/save.hpp"

namespace zh::fuzz {

// The target's folder; made on the first call, removed at exit.
inline const std::filesystem::path& sandbox() {
  static const std::filesystem::path folder = [] {
    char name[] = "/tmp/zhuheng-fuzz-XXXXXX";
    if (!::mkdtemp(name)) {
      std::perror("zhuheng fuzz sandbox");
      std::abort();
    }
    set_save_fault([](std::string_view) { return EROFS; });
    std::atexit([] { std::filesystem::remove_all(sandbox()); });
    return std::filesystem::path(name);
  }();
  return folder;
}

}  // namespace zh::fuzz
