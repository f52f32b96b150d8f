// The platform's exception base and the argument-out-of-range exception.
#pragma once

#include <stdexcept>
#include <string>

namespace rz {

// Holds one message string; what() returns its characters, which stay valid as long as this
// exception object lives.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : FMessage(std::move(message)) {}
  const std::string& Message() const { return FMessage; }
  const char* what() const noexcept override { return FMessage.c_str(); }

 private:
  std::string FMessage;
};

// Carries a fixed text, so Message() and what() need no argument.
class EArgumentOutOfRangeException : public Exception {
 public:
  EArgumentOutOfRangeException() : Exception("Argument out of range") {}
};

}  // namespace rz
