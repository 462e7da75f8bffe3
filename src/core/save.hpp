#pragma once
// Saving a file a person asked for (a report, a case) without ever damaging
// what was there: the bytes go to an unnamed file beside the target that is
// linked into place only once it is complete, so a failed or killed save
// leaves the earlier file byte for byte and nothing beside it.
//
// What the target is decides how it is written:
// - a plain file, or none yet: atomically replaced, keeping its permission
//   bits and (when root saves over another user's file) its owner;
// - a symbolic link: the file it points to, atomically beside that file; the
//   link stays;
// - a file with several names (hard links), or one in a folder where no file
//   can be made beside it: written in place, after its space is reserved, so
//   every name sees the new content;
// - a read-only file (as root: one with no write bit at all, as editors treat
//   it), a folder, a device, a named pipe or a socket: refused, nothing written
//   and nothing opened (a named pipe would wait for a reader).

#include <functional>
#include <string>
#include <string_view>

namespace zh {

struct SaveResult {
  bool ok = false;
  std::string error;  // a sentence for the person when !ok
};

// `what` names the file in sentences: "计算书", "算例".
SaveResult save_file(const std::string& path, std::string_view bytes, std::string_view what);

// A test seam: before each step of a save ("temp", "write", "sync", "link",
// "rename", "inplace") the hook may return an errno to make that step fail, so
// tests reach full disks and read-only folders even as root. Empty in use.
using SaveFault = std::function<int(std::string_view step)>;
void set_save_fault(SaveFault fault);

}  // namespace zh
