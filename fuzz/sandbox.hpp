#pragma once
// Fuzz targets that reach files keep theirs in a folder of their own, and
// every save fails as on a read-only disk, so no input can write anywhere.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/save.hpp"

namespace zh::fuzz {

class Sandbox {
 public:
  Sandbox() {
    char name[] = "/tmp/zhuheng-fuzz-XXXXXX";
    if (!::mkdtemp(name)) {
      std::perror("zhuheng fuzz sandbox");
      std::abort();
    }
    folder_ = name;
    set_save_fault([](std::string_view) { return EROFS; });
  }
  ~Sandbox() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

// The target's folder; made on the first call, removed at exit.
inline const std::filesystem::path& sandbox() {
  static const Sandbox s;
  return s.folder();
}

}  // namespace zh::fuzz
