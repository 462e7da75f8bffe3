/*
 * Collects output in a fixed buffer and writes it to a descriptor, keeping the first errno.
 * Overflow, bulk writes and flushes all empty the buffer through drain, and the functions below
 * turn a failed stream into a cause or a sentence. Destruction flushes nothing, so the caller must
 * flush at the end.
 */
#include "app/output.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/save.hpp"

namespace zh {

FdBuffer::FdBuffer(int fd) : fd_(fd) {
  setp(buf_, buf_ + sizeof buf_);
}

// Writes out what is buffered; after a failure nothing more is written.
bool FdBuffer::drain() {
  const char* at = pbase();
  while (error_ == 0 && at < pptr()) {
    const ssize_t n = ::write(fd_, at, static_cast<std::size_t>(pptr() - at));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno, so EIO stands in and the loop cannot spin.
      error_ = n < 0 ? errno : EIO;
      break;
    }
    at += n;
  }
  setp(buf_, buf_ + sizeof buf_);
  return error_ == 0;
}

FdBuffer::int_type FdBuffer::overflow(int_type c) {
  if (!drain()) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) sputc(traits_type::to_char_type(c));
  // Called with eof this is only a drain, and not_eof keeps that success from looking like
  // failure.
  return traits_type::not_eof(c);
}

std::streamsize FdBuffer::xsputn(const char* s, std::streamsize n) {
  std::streamsize done = 0;
  while (done < n) {
    // Drains only when full: 100,000 bytes into an empty buffer copy 65,536, drain, then leave
    // 34,464 waiting.
    if (pptr() == epptr() && !drain()) return done;
    const std::streamsize room = epptr() - pptr();
    const std::streamsize k = std::min(room, n - done);
    std::memcpy(pptr(), s + done, static_cast<std::size_t>(k));
    pbump(static_cast<int>(k));
    done += k;
  }
  return done;
}

int FdBuffer::sync() {
  return drain() ? 0 : -1;
}

int output_error(const std::ostream& out) {
  if (const auto* fd = dynamic_cast<const FdStream*>(&out); fd && fd->error()) return fd->error();
  return EIO;
}

bool reader_left(const std::ostream& out) {
  return !out && output_error(out) == EPIPE;
}

std::ostream* stream_named(const std::string& path, std::ostream& out, std::ostream& err) {
  if (path == "-" || path == "/dev/stdout") return &out;
  if (path == "/dev/stderr") return &err;
  return nullptr;
}

std::string stdout_failure(int err) {
  const std::string why = err == EBADF ? "标准输出没有打开" : write_failure(err);
  return "结果未能写到标准输出：" + why;
}

}  // namespace zh
