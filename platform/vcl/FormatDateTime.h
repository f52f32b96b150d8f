// FormatDateTime: a date-time as text by a picture. A date-time is a number of days since
// 30 December 1899, its fraction the time of day.
//
// Picture: yyyy (year, 4 digits), yy (2 digits), mmmm / mmm (month name / short name),
// mm / m (month number), dd / d (day), hh / h (hour, 24-hour clock), nn / n (minutes),
// ss / s (seconds); text in '...' or "..." and any other character stand as written.
// Values outside the years 1 to 9999, NaN and infinities give "".
#pragma once

#include <string>

namespace rz {

std::string FormatDateTime(const std::string& Picture, double DateTime);

}  // namespace rz
