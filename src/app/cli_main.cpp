#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iostream>

#include "app/cli.hpp"
#include "app/output.hpp"

int main(int argc, char** argv) {
  // A reader that stops early (`| head`) ends the output, not the program:
  // the writes fail with EPIPE, which is told apart from a full disk.
  std::signal(SIGPIPE, SIG_IGN);
  // Started with a standard stream closed, the first file opened would take
  // its number and receive what is printed: /dev/null opened for reading
  // holds it, where a write fails as on a closed output.
  for (int fd = 0; fd <= 2; ++fd)
    if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) ::open("/dev/null", O_RDONLY);
  zh::FdStream out(STDOUT_FILENO);
  return zh::run_cli(argc, argv, out, std::cerr);
}
