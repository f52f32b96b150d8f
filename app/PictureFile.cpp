/*
 * Saves PNG bytes as a new numbered file beside the data without replacing any existing file.
 * SavePictureBeside writes and syncs a hidden temporary file in the target folder. It then
 * hard-links that file under the first free name stem-N.png and removes the temporary. Folder and
 * Stem split the data path into the folder, with its trailing slash, and the bare name.
 */
#include "app/PictureFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/base/Exception.h"

namespace rz {

namespace {

// Enough tries for any folder a person keeps pictures in; past that something is wrong.
constexpr int MaxNumber = 100000;

std::string Folder(const std::string& Path) {
  const std::size_t slash = Path.find_last_of('/');
  return slash == std::string::npos ? std::string() : Path.substr(0, slash + 1);
}

std::string Stem(const std::string& Path) {
  const std::size_t slash = Path.find_last_of('/');
  std::string name = slash == std::string::npos ? Path : Path.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  // dot > 0 keeps a leading-dot name whole: ".hidden" stays ".hidden", while "data.csv" becomes
  // "data". An empty name, as for a path ending in a slash, falls back to "chart".
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name.empty() ? "chart" : name;
}

}  // namespace

std::string SavePictureBeside(const std::string& DataPath, const std::vector<std::uint8_t>& Png) {
  const bool fromStdin = DataPath == "-";
  const std::string folder = fromStdin ? std::string() : Folder(DataPath);
  const std::string stem = fromStdin ? "chart" : Stem(DataPath);

  std::string temp = folder + "." + stem + "-XXXXXX.png";
  // The suffix length 4 keeps ".png" after the six random characters. The temporary file is made
  // in the target folder itself so that link can reach it.
  const int fd = ::mkstemps(temp.data(), 4);
  if (fd < 0) throw Exception("cannot write in " + (folder.empty() ? std::string(".") : folder) + ": " + std::strerror(errno));
  std::size_t done = 0;
  int error = 0;
  while (done < Png.size() && !error) {
    const ssize_t n = ::write(fd, Png.data() + done, Png.size() - done);
    // Partial writes continue from where they stopped, and an interrupted write is retried.
    if (n < 0 && errno != EINTR) error = errno;
    if (n > 0) done += std::size_t(n);
  }
  if (!error && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && !error) error = errno;
  if (error) {
    ::unlink(temp.c_str());
    throw Exception("cannot write " + temp + ": " + std::strerror(error));
  }
  // link() refuses a name that exists, so nothing is ever replaced.
  for (int n = 1; n <= MaxNumber; ++n) {
    const std::string name = folder + stem + "-" + std::to_string(n) + ".png";
    if (::link(temp.c_str(), name.c_str()) == 0) {
      ::unlink(temp.c_str());
      return name;
    }
    if (errno != EEXIST) {
      const int why = errno;
      ::unlink(temp.c_str());
      throw Exception("cannot write " + name + ": " + std::strerror(why));
    }
  }
  ::unlink(temp.c_str());
  throw Exception("no free name for the picture beside " + DataPath);
}

}  // namespace rz
