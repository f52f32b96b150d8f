// ISO 8601 dates and date-times in table cells: "2024-03-01", "2024-03-01T12:00",
// "2024-03-01T12:00:00", "2024-03-01 12:00:00.250", each with an optional "Z" or UTC offset
// ("+02:00", "+0200", "+02"). The fields are taken apart by hand, strictly (a table may
// hold millions of them); the calendar (day counts, whether 2024-02-30 exists) is the
// date library's.
#pragma once

#include <cstdint>
#include <string_view>

namespace rz::table {

struct TDateTimeText {
  std::int64_t Days = 0;       // days since 30 December 1899 of the date as written
  std::int64_t Seconds = 0;    // whole seconds of the time of day as written (0 .. 86400)
  double Fraction = 0;         // the fraction of a second
  bool HasOffset = false;      // an offset or "Z" was written
  std::int32_t OffsetSeconds = 0;  // east of UTC
};

// Reads Text as a whole; false when it is not a valid date or date-time.
bool ReadDateTime(std::string_view Text, TDateTimeText& Out);

// Days since 30 December 1899 (the fraction the time of day) of a date-time read by
// ReadDateTime, moved by ShiftSeconds (to show it in another offset).
double DateTimeValue(const TDateTimeText& Value, std::int64_t ShiftSeconds);

}  // namespace rz::table
