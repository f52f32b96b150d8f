/*
 * Splits a day-count date-time into a calendar date and a clock time through std::chrono, then
 * walks the picture. Quoted text is copied as it stands. Each run of one letter, in any case,
 * selects a field and a width by its length. Other characters are copied as they stand.
 */
#include "platform/vcl/FormatDateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace rz {

namespace {

constexpr const char* MonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
// Days from 30 December 1899 to 1 January 1970.
constexpr int UnixEpochDays = 25569;
// 1 January of year 1 and 31 December 9999, as date-times.
constexpr double FirstDay = -693593, LastDay = 2958465;

std::string Digits(int Value, int Width) {
  char buf[16];
  // Pads with zeros to Width but never truncates a wider value.
  std::snprintf(buf, sizeof buf, "%0*d", Width, Value);
  return buf;
}

// How many times the character at Picture[i] repeats there (case-insensitive).
std::size_t RunLength(const std::string& Picture, std::size_t i) {
  std::size_t n = 1;
  const auto lower = [](char c) { return static_cast<char>(c | 0x20); };
  while (i + n < Picture.size() && lower(Picture[i + n]) == lower(Picture[i])) ++n;
  return n;
}

}  // namespace

std::string FormatDateTime(const std::string& Picture, double DateTime) {
  if (!std::isfinite(DateTime) || DateTime < FirstDay || DateTime >= LastDay + 1) return {};
  // floor keeps the fraction non-negative: -0.25 gives day -1 and fraction 0.75, i.e. 18:00 on 29
  // December 1899.
  const double dayPart = std::floor(DateTime);
  long seconds = std::lround((DateTime - dayPart) * 86400.0);
  long days = static_cast<long>(dayPart);
  // Rounding a fraction close to 1 can give 86400 seconds, which becomes 00:00:00 of the next day.
  if (seconds >= 86400) {
    seconds -= 86400;
    ++days;
  }
  using namespace std::chrono;
  // sys_days{} is 1 January 1970, so 25569 maps to it.
  const year_month_day ymd{sys_days{} + std::chrono::days{days - UnixEpochDays}};
  const int year = static_cast<int>(ymd.year()), month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  const int day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  const int hour = static_cast<int>(seconds / 3600), minute = static_cast<int>(seconds / 60 % 60);
  const int second = static_cast<int>(seconds % 60);

  std::string out;
  for (std::size_t i = 0; i < Picture.size();) {
    const char c = Picture[i];
    if (c == '\'' || c == '"') {
      // An unclosed quote copies the rest of the picture.
      const std::size_t end = Picture.find(c, i + 1);
      out += Picture.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
      i = end == std::string::npos ? Picture.size() : end + 1;
      continue;
    }
    const std::size_t n = RunLength(Picture, i);
    switch (c | 0x20) {
      // yyy and longer give four digits; y and yy both give the last two.
      case 'y': out += n >= 3 ? Digits(year, 4) : Digits(year % 100, 2); break;
      case 'm':
        if (n >= 4)
          out += MonthNames[month - 1];
        else if (n == 3)
          out += std::string(MonthNames[month - 1]).substr(0, 3);
        else
          out += Digits(month, static_cast<int>(n));
        break;
      // Runs longer than two still give at most two digits, so ddd is not a day name.
      case 'd': out += Digits(day, n >= 2 ? 2 : 1); break;
      case 'h': out += Digits(hour, n >= 2 ? 2 : 1); break;
      case 'n': out += Digits(minute, n >= 2 ? 2 : 1); break;
      case 's': out += Digits(second, n >= 2 ? 2 : 1); break;
      default: out.append(n, c); break;
    }
    i += n;
  }
  return out;
}

}  // namespace rz
