/*
 * TPendingFile writes output in two steps, so a failure does not leave a half-written file at the
 * target path. Prepare writes the data to a temporary file beside the target, and Commit renames
 * that file over the target. When the target exists and is neither a regular file nor a directory,
 * Prepare keeps the bytes in memory instead, and Commit writes them straight into the target.
 * Discard, which the destructor and every new Prepare also call, removes any temporary file that
 * was not committed.
 */
#include "tools/render/OutputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rz {

TPendingFile::~TPendingFile() { Discard(); }

bool TPendingFile::Prepare(const std::string& Path, std::string_view Data, std::string& Error) {
  Discard();
  // A device or a pipe (/dev/null, /dev/stdout, a FIFO) is written as it is: a file
  // renamed over it would replace the device itself.
  struct stat target {};
  // stat follows symbolic links, so a link to a device counts as a device. A path that does not
  // exist makes stat fail and takes the temporary-file path.
  if (::stat(Path.c_str(), &target) == 0 && !S_ISREG(target.st_mode)) {
    if (S_ISDIR(target.st_mode)) {
      Error = "cannot write " + Path + ": it is a directory";
      return false;
    }
    FPath = Path;
    FDirect.assign(Data.begin(), Data.end());
    FWritesDirectly = true;
    return true;
  }
  // mkstemp replaces the six X characters in place, so it needs a writable buffer; the name is
  // copied into a NUL-terminated vector for that.
  std::string pattern = Path + ".tmp-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    Error = "cannot write " + Path + ": " + std::strerror(errno);
    return false;
  }
  FTemp = name.data();
  FPath = Path;
  // mkstemp makes the file private; an output file gets the usual permissions.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  std::size_t done = 0;
  while (done < Data.size()) {
    const ssize_t n = ::write(fd, Data.data() + done, Data.size() - done);
    // An interrupted write is retried. A write returning 0 counts as a failure on the next check,
    // so the loop cannot spin forever.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Error = "cannot write " + Path + ": " + std::strerror(errno);
      ::close(fd);
      // Removes the partial temporary file and forgets it, so Commit will not rename it.
      Discard();
      return false;
    }
    done += std::size_t(n);
  }
  if (::close(fd) != 0) {
    Error = "cannot write " + Path + ": " + std::strerror(errno);
    Discard();
    return false;
  }
  return true;
}

bool TPendingFile::Commit(std::string& Error) {
  if (FWritesDirectly) {
    FWritesDirectly = false;
    // The target is opened without O_CREAT or O_TRUNC, so the bytes go into the existing device or
    // pipe.
    const int fd = ::open(FPath.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    bool written = fd >= 0;
    for (std::size_t done = 0; written && done < FDirect.size();) {
      const ssize_t n = ::write(fd, FDirect.data() + done, FDirect.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) written = false;
      else done += std::size_t(n);
    }
    // errno here comes from whichever of open or write failed last.
    if (!written) Error = "cannot write " + FPath + ": " + std::strerror(errno);
    if (fd >= 0) ::close(fd);
    FDirect.clear();
    return written;
  }
  // With nothing prepared, Commit succeeds and does nothing.
  if (FTemp.empty()) return true;
  if (std::rename(FTemp.c_str(), FPath.c_str()) != 0) {
    Error = "cannot write " + FPath + ": " + std::strerror(errno);
    Discard();
    return false;
  }
  // Cleared so that a later Discard does not treat the old temporary name as a pending file.
  FTemp.clear();
  return true;
}

void TPendingFile::Discard() {
  if (!FTemp.empty()) std::remove(FTemp.c_str());
  FTemp.clear();
  FDirect.clear();
  FWritesDirectly = false;
}

}  // namespace rz
