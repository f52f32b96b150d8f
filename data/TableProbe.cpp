#include "data/TableProbe.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

namespace rz {

namespace {

// Enough lines to find the delimiter, the header and the first rows of data.
constexpr std::size_t HeadSize = 1 << 20;

// The head of a larger file cut after its last whole line outside quotes (an even
// number of quotes before a line break puts it outside quotes); empty when the head
// holds fewer than two such lines, which tell nothing yet.
std::string WholeLines(std::string Head) {
  std::size_t end = std::string::npos, lines = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < Head.size(); ++i) {
    if (Head[i] == '"') quoted = !quoted;
    if (Head[i] == '\n' && !quoted) {
      end = i;
      ++lines;
    }
  }
  if (lines < 2) return {};
  Head.resize(end + 1);
  return Head;
}

}  // namespace

void CheckTableFile(const std::string& Path, const TTableOptions& Options) {
  struct stat info {};
  // A path that is missing, or names a directory or a device: the reader says so at once,
  // before it reads anything.
  if (::stat(Path.c_str(), &info) != 0 || !(S_ISREG(info.st_mode) || S_ISFIFO(info.st_mode))) {
    (void)ReadTableFile(Path, Options);
    return;
  }
  // Pipes are read as they come; only the reader can tell what they hold.
  if (!S_ISREG(info.st_mode)) return;
  std::ifstream file(Path, std::ios::binary);
  if (!file) throw ETableError(Path + ": cannot be read (" + std::strerror(errno) + ")");
  std::string head(static_cast<std::size_t>(std::min<std::uint64_t>(HeadSize, std::uint64_t(info.st_size))), '\0');
  file.read(head.data(), std::streamsize(head.size()));
  if (file.bad()) throw ETableError(Path + ": cannot be read (" + std::strerror(errno) + ")");
  const std::size_t got = std::size_t(file.gcount());
  head.resize(got);
  if (std::uint64_t(got) < std::uint64_t(info.st_size)) {
    head = WholeLines(std::move(head));
    if (head.empty()) return;
  }
  CheckTableHead(head, std::uint64_t(info.st_size), Path, Options);
}

}  // namespace rz
