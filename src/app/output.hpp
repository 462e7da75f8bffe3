#pragma once
// Standard output as zhuheng-cli writes it: through a buffer straight to the
// file descriptor, every write checked and the first failure kept, so a full
// disk or a closed output is told rather than lost.

#include <ostream>
#include <streambuf>
#include <string>

namespace zh {

class FdBuffer : public std::streambuf {
 public:
  explicit FdBuffer(int fd);
  FdBuffer(const FdBuffer&) = delete;
  FdBuffer& operator=(const FdBuffer&) = delete;
  // The errno of the first write that failed, or 0.
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  bool drain();
  int fd_;
  int error_ = 0;
  char buf_[1 << 16];
};

class FdStream : public std::ostream {
 public:
  explicit FdStream(int fd) : std::ostream(nullptr), buf_(fd) { rdbuf(&buf_); }
  int error() const { return buf_.error(); }

 private:
  FdBuffer buf_;
};

// The errno of the write that failed on `out`: known for an FdStream, else EIO.
int output_error(const std::ostream& out);

// A failed write that only met a reader who stopped early (`| head`): the
// output is no longer wanted, which is no error.
bool reader_left(const std::ostream& out);

// The stream an output's name asks for: `out` for "-" and /dev/stdout,
// `err` for /dev/stderr; written there as a pipe is written, never by
// replacing the file the stream was sent to. nullptr for any other name.
std::ostream* stream_named(const std::string& path, std::ostream& out, std::ostream& err);

// "结果未能写到标准输出：磁盘已满…" for the errno of a failed write.
std::string stdout_failure(int err);

}  // namespace zh
