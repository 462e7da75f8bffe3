#pragma once
// Saving a file a person asked for (a report, a case, a batch's results)
// without ever damaging what was there: the bytes go to an unnamed file beside
// the target that is linked into place only once it is complete, so a failed
// or killed save leaves the earlier file byte for byte and nothing beside it.
//
// What the target is decides how it is written:
// - a plain file, or none yet: atomically replaced, keeping its permission
//   bits, owner and group;
// - a path through symbolic links, as the file or as any folder above it: the
//   file they lead to, atomically beside that file; the links stay. In a
//   sticky folder everyone may write in (/tmp), a link is followed only when
//   the saver or the folder's owner made it, as the kernel's protected-links
//   rule has it: another user's link there may have been planted to send the
//   save onto a file of the saver's, or into a folder of the saver's;
// - a name of one of this program's open descriptors (/dev/stdout,
//   /dev/fd/3): written to that descriptor where it stands, as a pipe is
//   written; the file behind it is never replaced;
// - a file that replacing would not keep whole for everyone: one with several
//   names (hard links), one whose owner or group the saver cannot give a new
//   file (another user's writable file, also in a sticky folder), one in a
//   folder where no file can be made beside it: written in place, after its
//   space is reserved, under an exclusive lock, so every name sees the new
//   content, owner, group and mode stay, and two saves never mix. Until the
//   new content is synced a complete copy of the old one stands beside the
//   file ("r.csv.zhuheng-old-INODE"; with the temporary files where nothing
//   can be made beside it); a save killed meanwhile leaves it, and the next
//   save of that file puts it back first;
// - a read-only file (as root: one with no write bit at all, as editors treat
//   it), a folder, a device, a named pipe or a socket: refused, nothing written
//   and nothing opened (a named pipe would wait for a reader).

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace zh {

struct SaveResult {
  bool ok = false;
  std::string error;  // a sentence for the person when !ok
};

// `what` names the file in sentences: "计算书", "算例".
SaveResult save_file(const std::string& path, std::string_view bytes, std::string_view what);

// The same save for bytes that come in pieces (a batch's results, row by
// row): nothing shows at the path until commit() succeeds, and a stream
// dropped before that (a failed run) leaves the earlier file and nothing
// beside it. The first failure is kept; writes after it do nothing.
class SaveStream {
 public:
  SaveStream(const std::string& path, std::string_view what);
  ~SaveStream();
  SaveStream(const SaveStream&) = delete;
  SaveStream& operator=(const SaveStream&) = delete;

  // False once the save is refused or a write has failed; error() says why.
  bool ok() const;
  const std::string& error() const;
  bool write(std::string_view bytes);
  // A name under which a library that writes its file itself (the workbook
  // library) writes these bytes instead of write(): "/proc/self/fd/N".
  std::string file_name() const;
  // Puts the bytes in place; after it the stream takes no more.
  SaveResult commit();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Saves made durable together, for a run that writes many files (a folder
// of sheets): while one is open, a file replaced whole is still written
// beside its target and renamed into place, so a run killed leaves each file
// old or new, but it is not synced on its own; finish() syncs every file
// system those files are on, once each, and only then is the run done. A
// machine that fails before that may lose what the run wrote. Files written
// in place or to a descriptor sync themselves as ever. One at a time.
class DurableTogether {
 public:
  DurableTogether();
  ~DurableTogether();
  DurableTogether(const DurableTogether&) = delete;
  DurableTogether& operator=(const DurableTogether&) = delete;
  // Syncs what was saved; `what` and `where` name it in the sentence of a
  // failure ("计算书", the folder).
  SaveResult finish(std::string_view what, const std::string& where);
};

// Makes the folder `path` (`what` names it: "计算书") and every folder above
// it that is missing, following links in it as a save does, so a folder
// another user's link leads to is refused in the same sentence; ok, or why not.
SaveResult make_folder(const std::string& path, std::string_view what);

// What a path that is no plain file is, as sentences say it: "这是一个命名管道".
std::string not_a_file(unsigned mode);

// Why a write failed, said in Chinese with what to do about it.
std::string write_failure(int err);

// The folder for temporary files: TMPDIR when it is set, else /tmp.
std::string temp_folder();

// An unnamed file with the temporary files, for bytes kept a while (a table
// read from a pipe, to be read again): its descriptor, or -1 where none can
// be made. Nothing of it stays behind.
int open_spool();
// Appends `bytes` to a spool; an errno (a full TMPDIR), or 0.
int write_spool(int fd, std::string_view bytes);

// A test seam: before each step of a save ("temp", "spool", "write" before
// each mebibyte, "sync", "link", "rename", "inplace", "lock", "restore",
// "reserve", "backup", "backup-temp", "folder") the hook may return an errno
// to make that step fail, so tests reach full disks and read-only folders
// even as root, or stop the program there. Empty in use.
using SaveFault = std::function<int(std::string_view step)>;
void set_save_fault(SaveFault fault);

}  // namespace zh
