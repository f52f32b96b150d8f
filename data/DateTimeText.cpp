/*
 * Parses ISO 8601 dates and date-times from table cells field by field, and turns them into day
 * counts. ReadDateTime must accept the whole text. It fills a TDateTimeText with the date's day
 * count, the time of day in whole seconds, the fraction of a second and any offset, without
 * applying the offset. DateTimeValue then combines those fields into fractional days, moved by a
 * shift in seconds the caller picks.
 */
#include "data/DateTimeText.h"

#include <date/date.h>

namespace rz::table {

namespace {

// 30 December 1899 counted from 1 January 1970.
constexpr std::int64_t kEpochDays = -25569;

// Reads exactly Count digits at p.
bool Digits(const char*& p, const char* End, int Count, int& Value) {
  if (End - p < Count) return false;
  int v = 0;
  for (int i = 0; i < Count; ++i) {
    // The subtraction is unsigned, so any byte below '0' wraps to a large value and one compare
    // rejects every non-digit.
    const unsigned d = unsigned(p[i] - '0');
    if (d > 9) return false;
    v = v * 10 + int(d);
  }
  Value = v;
  p += Count;
  return true;
}

bool Take(const char*& p, const char* End, char c) {
  if (p == End || *p != c) return false;
  ++p;
  return true;
}

// Rounds toward negative infinity, unlike plain division: FloorDiv(-1, 86400) is -1 where -1 /
// 86400 is 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

}  // namespace

bool ReadDateTime(std::string_view Text, TDateTimeText& Out) {
  const char* p = Text.data();
  const char* const end = p + Text.size();
  int y, mo, d;
  if (!Digits(p, end, 4, y) || !Take(p, end, '-') || !Digits(p, end, 2, mo) || !Take(p, end, '-') ||
      !Digits(p, end, 2, d))
    return false;
  const date::year_month_day ymd{date::year{y}, date::month{unsigned(mo)}, date::day{unsigned(d)}};
  if (!ymd.ok()) return false;
  Out = TDateTimeText{};
  // sys_days counts from 1 January 1970, and subtracting kEpochDays adds 25569, so 1970-01-01
  // gives Days 25569.
  Out.Days = std::int64_t(date::sys_days{ymd}.time_since_epoch().count()) - kEpochDays;
  if (p == end) return true;

  // The time: after 'T' or blanks (a space in text, blanks where whitespace separates).
  if (*p == 'T' || *p == 't') {
    ++p;
  } else {
    const char* start = p;
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    if (p == start) return false;
  }
  int h, mi, s = 0;
  if (!Digits(p, end, 2, h) || !Take(p, end, ':') || !Digits(p, end, 2, mi) || h > 23 || mi > 59) return false;
  if (Take(p, end, ':')) {
    if (!Digits(p, end, 2, s) || s > 60) return false;  // 60: a leap second
    if (p < end && (*p == '.' || *p == ',')) {
      ++p;
      const char* first = p;
      std::uint64_t digits = 0, scale = 1;
      // Digits past the eighteenth are passed over but not added, which keeps digits and scale
      // within 64 bits: ".250" gives 250 / 1000 = 0.25.
      for (; p < end && unsigned(*p - '0') <= 9; ++p)
        if (scale < 1000000000000000000ull) {
          digits = digits * 10 + unsigned(*p - '0');
          scale *= 10;
        }
      if (p == first) return false;
      Out.Fraction = double(digits) / double(scale);
    }
  }
  Out.Seconds = h * 3600 + mi * 60 + s;
  if (p == end) return true;

  if (*p == 'Z' || *p == 'z') {
    Out.HasOffset = true;
    // A 'Z' must be the last character.
    return p + 1 == end;
  }
  if (*p != '+' && *p != '-') return false;
  const int sign = *p++ == '-' ? -1 : 1;
  int oh, om = 0;
  if (!Digits(p, end, 2, oh) || oh > 23) return false;
  if (p < end) {
    // The colon is optional, so "+02:00" and "+0200" both read; "+02" ends at the check above.
    Take(p, end, ':');
    if (!Digits(p, end, 2, om) || om > 59 || p != end) return false;
  }
  Out.HasOffset = true;
  Out.OffsetSeconds = sign * (oh * 3600 + om * 60);
  return true;
}

double DateTimeValue(const TDateTimeText& Value, std::int64_t ShiftSeconds) {
  const std::int64_t seconds = Value.Seconds + ShiftSeconds;
  // With Seconds 3600 and ShiftSeconds -7200, seconds is -3600, FloorDiv gives -1 day and rest is
  // 82800, so the value is Days - 1 plus 0.9583.
  const std::int64_t days = Value.Days + FloorDiv(seconds, 86400);
  const std::int64_t rest = seconds - FloorDiv(seconds, 86400) * 86400;
  return double(days) + (double(rest) + Value.Fraction) / 86400.0;
}

}  // namespace rz::table
