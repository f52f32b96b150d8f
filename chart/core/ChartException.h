// The engine's own exception classes. Each carries a fixed English message that the
// raising operation composes; callers that show errors (the entry point, the form
// reader) catch the platform's Exception and need nothing more.
#pragma once

#include <string>

#include "platform/base/Exception.h"

namespace rz {

// Invalid chart settings and data operations (series values, stored series data).
class ChartException : public Exception {
 public:
  explicit ChartException(std::string message) : Exception(std::move(message)) {}
};

// Invalid axis settings.
class AxisException : public Exception {
 public:
  explicit AxisException(std::string message) : Exception(std::move(message)) {}
};

// Invalid legend settings.
class LegendException : public Exception {
 public:
  explicit LegendException(std::string message) : Exception(std::move(message)) {}
};

}  // namespace rz
