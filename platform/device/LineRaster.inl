// Template part of LineRaster.h: the clipped line stepper.
#pragma once

#include <algorithm>
#include <cstdint>

namespace rz {

namespace line_detail {

inline long long FloorDiv(__int128 n, long long d) {  // d > 0
  // Lines of ordinary lengths keep n within 64 bits, where the division is far cheaper.
  if (n >= INT64_MIN && n <= INT64_MAX) {
    const long long m = (long long)n;
    const long long q = m / d;
    return (m % d != 0 && m < 0) ? q - 1 : q;
  }
  __int128 q = n / d;
  if ((n % d) != 0 && n < 0) --q;
  return (long long)q;
}

}  // namespace line_detail

// The line runs from P (smaller major coordinate) to Q; pixel i (0 <= i <= length) has
// major = P.major + i and minor = P.minor + floor((2 i dMinor + length - 1) / (2 length)),
// which rounds halfway values down. Only the i whose major lies inside box are visited,
// and the walk stops once the minor coordinate has left box for good.
template <class F>
void ForEachLinePixel(TPoint a, TPoint b, const TRect& box, F&& visit) {
  if (box.IsEmpty()) return;
  const long long dx = (long long)b.X - a.X, dy = (long long)b.Y - a.Y;
  if (dx == 0 && dy == 0) return;
  const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  // Major/minor views of the endpoints and the box.
  long long aMaj = xMajor ? a.X : a.Y, aMin = xMajor ? a.Y : a.X;
  long long bMaj = xMajor ? b.X : b.Y, bMin = xMajor ? b.Y : b.X;
  const long long boxMaj0 = xMajor ? box.Left : box.Top, boxMaj1 = xMajor ? box.Right : box.Bottom;
  const long long boxMin0 = xMajor ? box.Top : box.Left, boxMin1 = xMajor ? box.Bottom : box.Right;
  const bool forward = bMaj > aMaj;  // drawing runs from P to Q
  const long long pMaj = forward ? aMaj : bMaj, pMin = forward ? aMin : bMin;
  const long long qMaj = forward ? bMaj : aMaj, qMin = forward ? bMin : aMin;
  const long long len = qMaj - pMaj;  // > 0
  const long long dMin = qMin - pMin;
  // Pixel indexes i from P; the end pixel b is excluded.
  long long iLo = 0, iHi = len;  // inclusive
  if (forward) iHi = len - 1; else iLo = 1;
  iLo = std::max(iLo, boxMaj0 - pMaj);
  iHi = std::min(iHi, boxMaj1 - 1 - pMaj);
  if (iLo > iHi) return;
  const long long den = 2 * len;
  // Stepping order follows the drawing direction so patterns count from a.
  const long long step = forward ? 1 : -1;
  long long i = forward ? iLo : iHi;
  const long long iEnd = forward ? iHi : iLo;
  __int128 num = (__int128)2 * i * dMin + len - 1;
  long long q = line_detail::FloorDiv(num, den);
  long long rem = (long long)(num - (__int128)q * den);  // 0 <= rem < den
  const long long inc = 2 * dMin * step;                  // |inc| <= den
  auto advance = [&] {
    i += step;
    rem += inc;
    if (rem >= den) {
      rem -= den;
      ++q;
    } else if (rem < 0) {
      rem += den;
      --q;
    }
  };
  // The minor coordinate only moves from P's towards Q's: with both inside the box, so is
  // every pixel's, and the walk needs no test (most lines of a picture).
  if (std::min(pMin, qMin) >= boxMin0 && std::max(pMin, qMin) < boxMin1) {
    if (xMajor) {
      for (;; advance()) {
        visit(int(pMaj + i), int(pMin + q), i);
        if (i == iEnd) return;
      }
    }
    for (;; advance()) {
      visit(int(pMin + q), int(pMaj + i), i);
      if (i == iEnd) return;
    }
  }
  // Direction the minor coordinate moves as we walk.
  const long long minorDir = (dMin == 0) ? 0 : ((dMin > 0) == forward ? 1 : -1);
  for (;;) {
    const long long minor = pMin + q;
    if (minor >= boxMin0 && minor < boxMin1) {
      const long long major = pMaj + i;
      if (xMajor)
        visit(int(major), int(minor), i);
      else
        visit(int(minor), int(major), i);
    } else if ((minorDir > 0 && minor >= boxMin1) || (minorDir < 0 && minor < boxMin0) ||
               (minorDir == 0)) {
      return;  // left the box and moving away from it
    }
    if (i == iEnd) return;
    advance();
  }
}

}  // namespace rz
