/*
 * Opens the path without blocking, uses fstat on that descriptor to check for a regular file
 * within MaxSize, then reads in chunks until end of file. TFileDescriptor closes the descriptor on
 * every return. Each failure leaves Text empty and Error as "PATH: reason".
 */
#include "platform/vcl/RegularFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rz {

namespace {

// Owns one descriptor and closes it when destroyed; the negative result of a failed open is not
// closed.
class TFileDescriptor {
 public:
  explicit TFileDescriptor(int fd) : FFd(fd) {}
  ~TFileDescriptor() {
    if (FFd >= 0) ::close(FFd);
  }
  TFileDescriptor(const TFileDescriptor&) = delete;
  TFileDescriptor& operator=(const TFileDescriptor&) = delete;
  int Get() const { return FFd; }

 private:
  int FFd;
};

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "is a directory";
  if (S_ISFIFO(mode)) return "is a FIFO, not a regular file";
  if (S_ISSOCK(mode)) return "is a socket, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
  return "is not a regular file";
}

}  // namespace

bool ReadRegularFile(const std::string& Path, std::size_t MaxSize, std::string& Text,
                     std::string& Error) {
  Text.clear();
  // O_NONBLOCK: opening a FIFO must not wait for a writer; it has no effect on the
  // reads of a regular file.
  const TFileDescriptor fd(::open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.Get() < 0) {
    Error = Path + ": " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  // fstat on the open descriptor checks the very file that will be read, even if the path is
  // replaced meanwhile.
  if (::fstat(fd.Get(), &st) != 0) {
    Error = Path + ": " + std::strerror(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    Error = Path + ": " + KindOf(st.st_mode);
    return false;
  }
  const std::string tooLarge = Path + ": is larger than " + std::to_string(MaxSize) + " bytes";
  if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > MaxSize) {
    Error = tooLarge;
    return false;
  }
  Text.reserve(static_cast<std::size_t>(st.st_size));
  // The file may grow while it is read: never take more than MaxSize + 1 bytes.
  char chunk[65536];
  for (;;) {
    // With MaxSize 1048576 and Text at that size, room is 1: one more byte proves the file grew
    // past the limit.
    const std::size_t room = MaxSize + 1 - Text.size();
    const ssize_t n = ::read(fd.Get(), chunk, room < sizeof chunk ? room : sizeof chunk);
    if (n < 0) {
      // A read interrupted by a signal is retried.
      if (errno == EINTR) continue;
      Error = Path + ": " + std::strerror(errno);
      Text.clear();
      return false;
    }
    if (n == 0) break;
    Text.append(chunk, static_cast<std::size_t>(n));
    if (Text.size() > MaxSize) {
      Error = tooLarge;
      Text.clear();
      return false;
    }
  }
  return true;
}

}  // namespace rz
