#pragma once
// The failures a save meets on a person's machine, injected at the step of
// the save where they happen (core/save's test seam), so they are reached as
// root too: a full disk at the write, a device failing between write and
// rename, a read-only disk where the file beside the target is made.

#include <cerrno>

namespace zh::test {

struct SaveFaultCase {
  const char* step;  // the step of the save made to fail
  int err;
  const char* says;  // what the sentence says of it
};

inline constexpr SaveFaultCase kSaveFaults[] = {
    {"write", ENOSPC, "磁盘已满"},
    {"sync", EIO, "读写设备出错"},
    {"rename", EIO, "读写设备出错"},
    {"temp", EROFS, "只读文件系统"},
};

}  // namespace zh::test
