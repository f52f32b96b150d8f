// Reading a whole file that a user named, safely: only a regular file is read, and only up
// to a size the caller can take. Directories, devices, FIFOs and sockets are refused with a
// reason instead of blocking, failing half-way or being read without end.
#pragma once

#include <cstddef>
#include <string>

namespace rz {

// Fills Text with the whole content of the regular file Path when it holds at most
// MaxSize bytes; otherwise answers false with Error saying why ("PATH: is a directory",
// "PATH: is larger than N bytes", ...). Opening never waits: a FIFO without a writer is
// refused at once.
bool ReadRegularFile(const std::string& Path, std::size_t MaxSize, std::string& Text,
                     std::string& Error);

}  // namespace rz
