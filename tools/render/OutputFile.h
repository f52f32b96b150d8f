// Output files that appear whole or not at all: the content goes to a temporary file
// beside the target, which is renamed over it only when everything is written. A target
// that is a device or a pipe is written as it is, at the commit.
#pragma once

#include <string>
#include <string_view>

namespace rz {

class TPendingFile {
 public:
  TPendingFile() = default;
  TPendingFile(const TPendingFile&) = delete;
  TPendingFile& operator=(const TPendingFile&) = delete;
  ~TPendingFile();  // discards what was not committed

  // Writes Data to a temporary file next to Path; false (with Error) on failure.
  bool Prepare(const std::string& Path, std::string_view Data, std::string& Error);
  // Renames the temporary file to the target.
  bool Commit(std::string& Error);
  void Discard();

 private:
  std::string FPath;
  std::string FTemp;
  std::string FDirect;  // the data for a device or a pipe
  bool FWritesDirectly = false;
};

}  // namespace rz
