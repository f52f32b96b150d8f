// Saving the viewer's picture beside its data without overwriting anything: the PNG goes
// to a temporary file first and is then linked under the first free name, so a full
// disk or any failure leaves no partial file, and a name taken meanwhile is never
// written over.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rz {

// "data.csv" -> "data-N.png" in the file's folder (N from 1, the first name not taken);
// "-" (standard input) -> "chart-N.png" in the current folder. Answers the path written;
// throws Exception saying why nothing was written.
std::string SavePictureBeside(const std::string& DataPath, const std::vector<std::uint8_t>& Png);

}  // namespace rz
