// Output files that appear whole or not at all: the content goes to a temporary file
// beside the target, which is renamed over it only when everything is written.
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
};

}  // namespace rz
