#include "chart/axis/ChartAxis.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif
#endif

#include "chart/attributes/DodFont.h"
#include "chart/core/ChartException.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/series/Series.h"
#include "platform/base/Rounding.h"
#include "platform/device/DeviceBitmap.h"
#include "platform/vcl/FormatDateTime.h"
#include "platform/vcl/FormatFloat.h"

namespace rz {

namespace {

constexpr double Pi = 3.14159265358979323846;

// The line separator of multi-line label texts.
constexpr char LineSeparator = '\r';

int LineCount(const std::string& s) {
  return 1 + static_cast<int>(std::count(s.begin(), s.end(), LineSeparator));
}

}  // namespace

// ---- construction ----------------------------------------------------------------------

RUzedoAxis::RUzedoAxis(TCustomAxisPanel* AChart, std::string AAxisID, bool AHorizontal, bool AOtherSide)
    : IAxisID(std::move(AAxisID)),
      FLabels(ChangeEvent()),
      FAxis(ChangeEvent()),
      FGrid(ChangeEvent()),
      FMinorGrid(ChangeEvent()),
      FMinorTicks(ChangeEvent()),
      FTicks(ChangeEvent()),
      FTicksInner(ChangeEvent()),
      FHorizontal(AHorizontal),
      FOtherSide(AOtherSide),
      FParenrUzedo(AChart),
      FLabelsFormat(ChangeEvent()) {
  if (AOtherSide) {
    FZPosition = 100;
    FGrid.SetZ(100);
  }
  BindPositionFunctions();
}

RUzedoAxis::~RUzedoAxis() = default;

RUzedoDepthAxis::RUzedoDepthAxis(TCustomAxisPanel* AChart, std::string AAxisID, bool AOtherSide)
    : RUzedoAxis(AChart, std::move(AAxisID), false, AOtherSide) {
  IDepthAxis = true;
  FVisible = false;
  BindPositionFunctions();
}

std::function<void()> RUzedoAxis::ChangeEvent() {
  return [this] { Changed(); };
}

void RUzedoAxis::Changed() {
  if (FParenrUzedo) FParenrUzedo->Invalidate();
}

bool RUzedoAxis::ChartIsReading() const { return FParenrUzedo && FParenrUzedo->IsReading(); }

RUzedoAxisTitle& RUzedoAxis::Title() {
  if (!FAxisTitle) FAxisTitle = std::make_unique<RUzedoAxisTitle>(ChangeEvent(), FHorizontal ? 0 : 90);
  return *FAxisTitle;
}

// ---- settings --------------------------------------------------------------------------

namespace {
template <class T>
bool Store(T& field, const T& v) {
  if (field == v) return false;
  field = v;
  return true;
}
}  // namespace

void RUzedoAxis::SetAutomatic(bool v) {
  if (Store(FAutomatic, v)) Changed();
}
void RUzedoAxis::SetAutomaticMaximum(bool v) {
  if (Store(FAutomaticMaximum, v)) Changed();
}
void RUzedoAxis::SetAutomaticMinimum(bool v) {
  if (Store(FAutomaticMinimum, v)) Changed();
}

void RUzedoAxis::SetIncrement(double v) {
  if (v < 0) throw AxisException("Axis increment must be >= 0");
  if (Store(FDesiredIncrement, v)) Changed();
}

void RUzedoAxis::SetMaximum(double v) {
  if (!ChartIsReading() && v < FMinimumValue) throw AxisException("Axis Maximum Value must be >= Minimum");
  if (Store(FMaximumValue, v)) {
    Changed();
    if (FParenrUzedo) FParenrUzedo->AxisChanged(this);
  }
}

void RUzedoAxis::SetMinimum(double v) {
  if (!ChartIsReading() && v > FMaximumValue) throw AxisException("Axis Minimum Value must be <= Maximum");
  if (Store(FMinimumValue, v)) {
    Changed();
    if (FParenrUzedo) FParenrUzedo->AxisChanged(this);
  }
}

void RUzedoAxis::SetLogarithmic(bool v) {
  if (Store(FLogarithmic, v)) {
    BindPositionFunctions();
    Changed();
  }
}
void RUzedoAxis::SetLogarithmicBase(double v) {
  if (Store(FLogarithmicBase, v)) Changed();
}
void RUzedoAxis::SetMaximumOffset(int v) {
  if (Store(FMaximumOffset, v)) Changed();
}
void RUzedoAxis::SetMinimumOffset(int v) {
  if (Store(FMinimumOffset, v)) Changed();
}
void RUzedoAxis::SetMaximumRound(bool v) {
  if (Store(FMaximumRound, v)) Changed();
}
void RUzedoAxis::SetMinimumRound(bool v) {
  if (Store(FMinimumRound, v)) Changed();
}
void RUzedoAxis::SetResizeChart(bool v) {
  if (Store(FResizeChart, v)) Changed();
}
void RUzedoAxis::SetAxisValuesFormat(const std::string& v) {
  if (Store(FAxisValuesFormat, v)) Changed();
}
void RUzedoAxis::SetDateTimeFormat(const std::string& v) {
  if (Store(FDateTimeFormat, v)) Changed();
}
void RUzedoAxis::SetExactDateTime(bool v) {
  if (Store(FExactDateTime, v)) Changed();
}
void RUzedoAxis::SetInverted(bool v) {
  if (Store(FInverted, v)) {
    BindPositionFunctions();
    Changed();
  }
}
void RUzedoAxis::SetHorizontal(bool v) {
  if (Store(FHorizontal, v)) {
    BindPositionFunctions();
    Changed();
  }
}
void RUzedoAxis::SetOtherSide(bool v) {
  if (Store(FOtherSide, v)) Changed();
}
void RUzedoAxis::SetVisible(bool v) {
  if (Store(FVisible, v)) Changed();
}
void RUzedoAxis::SetStartPosition(double v) {
  if (Store(FStartPosition, v)) Changed();
}
void RUzedoAxis::SetEndPosition(double v) {
  if (Store(FEndPosition, v)) Changed();
}
void RUzedoAxis::SetPositionPercent(double v) {
  if (Store(FPositionPercent, v)) Changed();
}
void RUzedoAxis::SetPositionUnits(TDodUnits v) {
  if (Store(FPosUnits, v)) Changed();
}
void RUzedoAxis::SetZPosition(double v) {
  if (Store(FZPosition, v)) Changed();
}
void RUzedoAxis::SetTitleSize(int v) {
  if (Store(FTitleSize, v)) Changed();
}
void RUzedoAxis::SetTickLength(int v) {
  if (Store(FTickLength, v)) Changed();
}
void RUzedoAxis::SetTickInnerLength(int v) {
  if (Store(FTickInnerLength, v)) Changed();
}
void RUzedoAxis::SetMinorTickLength(int v) {
  if (Store(FMinorTickLength, v)) Changed();
}
void RUzedoAxis::SetMinorTickCount(int v) {
  if (Store(FMinorTickCount, v)) Changed();
}
void RUzedoAxis::SetTickOnLabelsOnly(bool v) {
  if (Store(FTickOnLabelsOnly, v)) Changed();
}

void RUzedoAxis::SetLabelsSeparation(int v) {
  if (v < 0) throw AxisException("Labels Separation % must be greater than 0");
  FLabels.SetSeparation(v);
}

// ---- range of the pass -----------------------------------------------------------------

double RUzedoAxis::ChartMinMax(bool IsMax) const {
  if (!FParenrUzedo) return 0;
  const auto& list = FParenrUzedo->SeriesList();
  auto usesThis = [this](RUzedoSeries* s) {
    if (FHorizontal)
      return s->GetHorizAxis() == this || s->HorizAxis() == aBothHorizAxis;
    return s->GetVertAxis() == this || s->VertAxis() == aBothVertAxis;
  };
  // Hidden series count only while no series on this axis is shown, so that hiding every
  // series keeps the axis at the range of all of them.
  bool anyActive = false;
  for (RUzedoSeries* s : list)
    if (s->Active() && usesThis(s)) {
      anyActive = true;
      break;
    }
  bool first = true;
  double result = 0;
  for (RUzedoSeries* s : list) {
    if (s->Count() == 0) continue;
    if (!(s->Active() || !anyActive)) continue;
    if (!usesThis(s)) continue;
    double v;
    if (FHorizontal)
      v = IsMax ? s->MaxXValue() : s->MinXValue();
    else
      v = IsMax ? s->MaxYValue() : s->MinYValue();
    if (first) {
      result = v;
      first = false;
    } else if (IsMax ? v > result : v < result) {
      result = v;
    }
  }
  return result;
}

void RUzedoAxis::CalcMinMax(double& AMin, double& AMax) {
  if (FAutomatic || FAutomaticMaximum) AMax = ChartMinMax(true);
  if (FAutomatic || FAutomaticMinimum) AMin = ChartMinMax(false);
}

void RUzedoAxis::AdjustMaxMin() {
  CalcMinMax(FMinimumValue, FMaximumValue);
  IMaximum = FMaximumValue;
  IMinimum = FMinimumValue;
  UpdateRange();
  RoundToIncrement();
}

void RUzedoAxis::UpdateRange() {
  IRange = static_cast<long double>(IMaximum) - static_cast<long double>(IMinimum);
  IRangeZero = std::fabs(static_cast<double>(IRange)) <= AxisRangeZeroThreshold;
  IAxisSizeRange = IRangeZero ? 0.0 : static_cast<double>(IAxisSize / IRange);
  if (FLogarithmic) {
    ILogMin = IMinimum > 0 ? std::log(static_cast<long double>(IMinimum)) : 0;
    ILogMax = IMaximum > 0 ? std::log(static_cast<long double>(IMaximum)) : 0;
    IRangeLog = ILogMax - ILogMin;
    IAxisSizeRange = IRangeZero ? 0.0 : IAxisSizeRange;
    IAxisLogSizeRange = IRangeLog == 0 ? 0 : IAxisSize / IRangeLog;
  }
}

void RUzedoAxis::RoundToIncrement() {
  if (IAxisSize == 0 || IRangeZero) return;
  const bool roundMax = FMaximumRound && (FAutomatic || FAutomaticMaximum);
  const bool roundMin = FMinimumRound && (FAutomatic || FAutomaticMinimum);
  if (!roundMax && !roundMin) return;
  const double inc = CalcIncrement();
  if (inc <= 0) return;
  if (roundMax) IMaximum = inc * std::ceil(IMaximum / inc);
  if (roundMin) IMinimum = inc * std::floor(IMinimum / inc);
  UpdateRange();
}

// ---- pixel extent ----------------------------------------------------------------------

void RUzedoAxis::UpdatePositions() {
  int base = 0, length = 0;
  if (IDepthAxis) {
    base = 0;
    length = FParenrUzedo ? FParenrUzedo->Width3D() : 0;
  } else if (FParenrUzedo) {
    if (FHorizontal) {
      base = FParenrUzedo->ChartRect.Left;
      length = FParenrUzedo->ChartWidth();
    } else {
      base = FParenrUzedo->ChartRect.Top;
      length = FParenrUzedo->ChartHeight();
    }
  }
  IStartPos = base + static_cast<int>(Round(length * 0.01 * FStartPosition));
  IEndPos = base + static_cast<int>(Round(length * 0.01 * FEndPosition));
  UpdateSize();
}

void RUzedoAxis::UpdateSize() {
  IAxisSize = IEndPos - IStartPos;
  ICenterPos = (IStartPos + IEndPos) / 2;
  UpdateRange();
}

void RUzedoAxis::AdjustMaxMinRect(const TRect& Rect) {
  const int oldStart = IStartPos, oldEnd = IEndPos;
  if (FHorizontal) {
    IStartPos += Rect.Left;
    IEndPos -= Rect.Right;
  } else {
    IStartPos += Rect.Top;
    IEndPos -= Rect.Bottom;
  }
  IAxisSize = IEndPos - IStartPos;
  double a = InternalCalcPosPoint(oldStart);
  double b = InternalCalcPosPoint(oldEnd);
  UpdatePositions();
  if (b < a) std::swap(a, b);
  IMinimum = a;
  IMaximum = b;
  UpdateRange();
}

// ---- conversions -----------------------------------------------------------------------

void RUzedoAxis::BindPositionFunctions() {
  if (IDepthAxis) {
    ICalcXPos = ICalcYPos = &RUzedoAxis::CalcDepthPos;
  } else if (FLogarithmic) {
    ICalcXPos = &RUzedoAxis::CalcXPosLog;
    ICalcYPos = &RUzedoAxis::CalcYPosLog;
  } else if (FParenrUzedo && FParenrUzedo->Axes().FastCalc()) {
    ICalcXPos = &RUzedoAxis::CalcXPosFast;
    ICalcYPos = &RUzedoAxis::CalcYPosFast;
  } else {
    ICalcXPos = &RUzedoAxis::CalcXPosNormal;
    ICalcYPos = &RUzedoAxis::CalcYPosNormal;
  }
}

int RUzedoAxis::CalcXPosNormal(double Value) const {
  if (IRangeZero) return ICenterPos;
  const double d = ScaledOffset(Value, IMinimum, IAxisSizeRange);
  const double p = FInverted ? IEndPos - d : IStartPos + d;
  return ClampPixel(p);
}

int RUzedoAxis::CalcYPosNormal(double Value) const {
  if (IRangeZero) return ICenterPos;
  const double d = ScaledOffset(Value, IMinimum, IAxisSizeRange);
  const double p = FInverted ? IStartPos + d : IEndPos - d;
  return ClampPixel(p);
}

#if defined(__SSE2__)
namespace {
// The map of Apply on four values in two lanes each: ClampPixel's limits by max and
// min, then the rounding of Round(double), exact here since the value lies within the
// pixel limit. Rounding halves to even and the limits are symmetric, so the direction
// can go into the scale (negating a double is exact) and the start be added to the whole
// number in doubles. False when a value gives no number: those take the one-value form.
struct TMap4 {
  __m128d lo, hi, shift, minimum, scale, start;
  explicit TMap4(const RUzedoAxis::TPixelMap& M)
      : lo(_mm_set1_pd(-PixelLimit)),
        hi(_mm_set1_pd(PixelLimit)),
        shift(_mm_set1_pd(6755399441055744.0)),
        minimum(_mm_set1_pd(M.Minimum)),
        scale(_mm_set1_pd(M.Direction * M.Scale)),
        start(_mm_set1_pd(M.Start)) {}
  __m128i Pixels(__m128d p) const {
    const __m128d c = _mm_min_pd(_mm_max_pd(p, lo), hi);
    return _mm_cvttpd_epi32(_mm_add_pd(_mm_sub_pd(_mm_add_pd(c, shift), shift), start));
  }
  bool operator()(const double* Values, __m128i& Out) const {
    const __m128d p0 = _mm_mul_pd(_mm_sub_pd(_mm_loadu_pd(Values), minimum), scale);
    const __m128d p1 = _mm_mul_pd(_mm_sub_pd(_mm_loadu_pd(Values + 2), minimum), scale);
    if (_mm_movemask_pd(_mm_or_pd(_mm_cmpunord_pd(p0, p0), _mm_cmpunord_pd(p1, p1)))) return false;
    Out = _mm_unpacklo_epi64(Pixels(p0), Pixels(p1));
    return true;
  }
};

// Sets the change bits of the group of four pixels Group at index I (a multiple of four,
// so a group never straddles two words): a pixel changes when it differs from the one
// before it (the last lane of Before for the first) or its other-axis pixel does.
inline void MarkGroupChanges(__m128i Group, __m128i Before, const int* Others, int I, std::uint64_t* Changed) {
  const __m128i previous = _mm_or_si128(_mm_slli_si128(Group, 4), _mm_srli_si128(Before, 12));
  const __m128i same =
      _mm_and_si128(_mm_cmpeq_epi32(Group, previous),
                    _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(Others + I)),
                                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(Others + I - 1))));
  const unsigned changed = ~unsigned(_mm_movemask_ps(_mm_castsi128_ps(same))) & 0xFu;
  Changed[unsigned(I) / 64] |= std::uint64_t(changed) << (unsigned(I) % 64);
}
}  // namespace
#endif

void RUzedoAxis::TPixelMap::Apply(const double* Values, int* Pixels, int Count) const {
  int i = 0;
#if defined(__SSE2__)
  if (!RangeZero && !WideRange() && (Direction == 1 || Direction == -1)) {
    const TMap4 map(*this);
    for (; i + 4 <= Count; i += 4) {
      __m128i p;
      if (map(Values + i, p))
        _mm_storeu_si128(reinterpret_cast<__m128i*>(Pixels + i), p);
      else
        for (int k = 0; k < 4; ++k) Pixels[i + k] = (*this)(Values[i + k]);
    }
  }
#endif
  for (; i < Count; ++i) Pixels[i] = (*this)(Values[i]);
}

#if defined(__x86_64__) && defined(__GNUC__)
namespace {
// The four-value map of TMap4 in one 256-bit lane set: the same operations, each exact
// in IEEE arithmetic whatever the width, on the same doubles, so the same pixels.
// Values that give no number take the one-value form; answers where the groups of four
// end.
__attribute__((target("avx"))) int MarkChangesWide(const RUzedoAxis::TPixelMap& M, const double* Values,
                                                   int* Pixels, int Count, const int* Others,
                                                   std::uint64_t* Changed, int i) {
  const __m256d lo = _mm256_set1_pd(-PixelLimit), hi = _mm256_set1_pd(PixelLimit);
  const __m256d shift = _mm256_set1_pd(6755399441055744.0), minimum = _mm256_set1_pd(M.Minimum);
  const __m256d scale = _mm256_set1_pd(M.Direction * M.Scale), start = _mm256_set1_pd(M.Start);
  __m128i before = _mm_set1_epi32(Pixels[i - 1]);
  for (; i + 4 <= Count; i += 4) {
    const __m256d p = _mm256_mul_pd(_mm256_sub_pd(_mm256_loadu_pd(Values + i), minimum), scale);
    __m128i q;
    if (_mm256_movemask_pd(_mm256_cmp_pd(p, p, _CMP_UNORD_Q))) {
      for (int k = 0; k < 4; ++k) Pixels[i + k] = M(Values[i + k]);
      q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Pixels + i));
    } else {
      const __m256d c = _mm256_min_pd(_mm256_max_pd(p, lo), hi);
      q = _mm256_cvttpd_epi32(_mm256_add_pd(_mm256_sub_pd(_mm256_add_pd(c, shift), shift), start));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(Pixels + i), q);
    }
    MarkGroupChanges(q, before, Others, i, Changed);
    before = q;
  }
  return i;
}
}  // namespace

bool RUzedoAxis::TPixelMap::WideVectors = [] {
  __builtin_cpu_init();  // static initialisers may run before the library's own
  return __builtin_cpu_supports("avx") != 0;
}();
#else
bool RUzedoAxis::TPixelMap::WideVectors = false;
#endif

void RUzedoAxis::TPixelMap::ApplyMarkingChanges(const double* Values, int* Pixels, int Count, const int* Others,
                                                std::uint64_t* Changed) const {
  std::fill(Changed, Changed + (Count + 63) / 64, std::uint64_t(0));
  int i = 0;
#if defined(__x86_64__) && defined(__GNUC__)
  // Either form leaves the last Count % 4 values to the loop at the end.
  if (WideVectors && !RangeZero && !WideRange() && (Direction == 1 || Direction == -1))
    i = MarkChangesWide(*this, Values, Pixels, Count, Others, Changed, 0);
#endif
#if defined(__SSE2__)
  if (!RangeZero && !WideRange() && (Direction == 1 || Direction == -1)) {
    // Each group of four is compared while still in a register; the pixels before it
    // are the last lane of the group before, shifted in.
    const TMap4 map(*this);
    __m128i before = _mm_set1_epi32(Pixels[i - 1]);
    for (; i + 4 <= Count; i += 4) {
      __m128i p;
      if (map(Values + i, p)) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(Pixels + i), p);
      } else {
        for (int k = 0; k < 4; ++k) Pixels[i + k] = (*this)(Values[i + k]);
        p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Pixels + i));
      }
      MarkGroupChanges(p, before, Others, i, Changed);
      before = p;
    }
  }
#endif
  for (; i < Count; ++i) {
    Pixels[i] = (*this)(Values[i]);
    if (Pixels[i] != Pixels[i - 1] || Others[i] != Others[i - 1]) Changed[i / 64] |= std::uint64_t(1) << (i % 64);
  }
}

namespace {
#if defined(__x86_64__) && defined(__GNUC__)
// Four comparisons at a time; answers where the rest begins, or -1 when a pair failed.
__attribute__((target("avx"))) int AscendingWide(const double* Values, int Count) {
  int i = 0;
  __m256d all = _mm256_castsi256_pd(_mm256_set1_epi32(-1));
  for (; i + 5 <= Count; i += 4)
    all = _mm256_and_pd(all, _mm256_cmp_pd(_mm256_loadu_pd(Values + i), _mm256_loadu_pd(Values + i + 1), _CMP_LE_OQ));
  return _mm256_movemask_pd(all) == 0xF ? i : -1;
}
#endif

// Whether Values[0] <= Values[1] <= ... (false as soon as one is not a number).
bool Ascending(const double* Values, int Count) {
  int i = 0;
#if defined(__x86_64__) && defined(__GNUC__)
  if (RUzedoAxis::TPixelMap::WideVectors) {
    i = AscendingWide(Values, Count);
    if (i < 0) return false;
  }
#endif
#if defined(__SSE2__)
  __m128d all = _mm_castsi128_pd(_mm_set1_epi32(-1));
  for (; i + 3 <= Count; i += 2)
    all = _mm_and_pd(all, _mm_cmple_pd(_mm_loadu_pd(Values + i), _mm_loadu_pd(Values + i + 1)));
  if (_mm_movemask_pd(all) != 3) return false;
#endif
  for (; i + 1 < Count; ++i)
    if (!(Values[i] <= Values[i + 1])) return false;
  return true;
}
}  // namespace

bool RUzedoAxis::TPixelMap::ApplyAscending(const double* Values, int* Pixels, int Count) const {
  // Monotone: subtracting, multiplying by a finite non-zero scale, limiting and rounding
  // each keep the order of the values (or reverse it), so a value between two others
  // maps between their pixels. Ranges whose ends differ are halved until they agree or
  // are short.
  if (Count < 2 || RangeZero || !KeepsOrder() || !Ascending(Values, Count)) {
    Apply(Values, Pixels, Count);
    return false;
  }
  auto fill = [&](auto& self, int from, int to) -> void {  // inclusive
    const int a = (*this)(Values[from]);
    if (a == (*this)(Values[to])) {
      // int and its unsigned twin may alias each other.
      FillPixels(reinterpret_cast<TPixel*>(Pixels + from), std::size_t(to - from + 1), TPixel(a));
    } else if (to - from < 16) {
      Apply(Values + from, Pixels + from, to - from + 1);
    } else {
      const int mid = from + (to - from) / 2;
      self(self, from, mid);
      self(self, mid + 1, to);
    }
  };
  fill(fill, 0, Count - 1);
  return true;
}

namespace {
// The least and greatest of some values so far, and whether they were all numbers
// (the least and greatest then tell whether they were all finite).
struct TValueRange {
  double Least, Greatest;
  bool Numbers;
};

// Folds the lanes of a vector pass (least, greatest and sum of each lane) into R.
void FoldLanes(const double* Least, const double* Greatest, const double* Sum, int Lanes, TValueRange& R) {
  for (int k = 0; k < Lanes; ++k) {
    R.Least = std::min(R.Least, Least[k]);
    R.Greatest = std::max(R.Greatest, Greatest[k]);
    if (std::isnan(Sum[k])) R.Numbers = false;
  }
}

#if defined(__x86_64__) && defined(__GNUC__)
// Eight values a round in two 256-bit lane sets; answers where the rounds end. A value
// that is not a number makes its lane's sum one too, and only such a value or infinite
// ones can (a sum of finite values may overflow, but only to one infinity); the least
// and greatest are then of no use.
__attribute__((target("avx"))) int ValueRangeWide(const double* Values, int Count, TValueRange& R) {
  __m256d lo0 = _mm256_set1_pd(R.Least), lo1 = lo0, hi0 = _mm256_set1_pd(R.Greatest), hi1 = hi0;
  __m256d sum0 = _mm256_setzero_pd(), sum1 = sum0;
  int i = 0;
  for (; i + 8 <= Count; i += 8) {
    const __m256d a = _mm256_loadu_pd(Values + i), b = _mm256_loadu_pd(Values + i + 4);
    lo0 = _mm256_min_pd(lo0, a);
    lo1 = _mm256_min_pd(lo1, b);
    hi0 = _mm256_max_pd(hi0, a);
    hi1 = _mm256_max_pd(hi1, b);
    sum0 = _mm256_add_pd(sum0, a);
    sum1 = _mm256_add_pd(sum1, b);
  }
  const __m256d lo = _mm256_min_pd(lo0, lo1), hi = _mm256_max_pd(hi0, hi1), sum = _mm256_add_pd(sum0, sum1);
  alignas(32) double l[4], h[4], s[4];
  _mm256_store_pd(l, lo);
  _mm256_store_pd(h, hi);
  _mm256_store_pd(s, sum);
  FoldLanes(l, h, s, 4, R);
  return i;
}
#endif

void ValueRange(const double* Values, int Count, TValueRange& R) {
  int i = 0;
#if defined(__x86_64__) && defined(__GNUC__)
  if (RUzedoAxis::TPixelMap::WideVectors) i = ValueRangeWide(Values, Count, R);
#endif
#if defined(__SSE2__)
  __m128d lo = _mm_set1_pd(R.Least), hi = _mm_set1_pd(R.Greatest), sum = _mm_setzero_pd();
  for (; i + 2 <= Count; i += 2) {
    const __m128d a = _mm_loadu_pd(Values + i);
    lo = _mm_min_pd(lo, a);
    hi = _mm_max_pd(hi, a);
    sum = _mm_add_pd(sum, a);
  }
  alignas(16) double l[2], h[2], s[2];
  _mm_store_pd(l, lo);
  _mm_store_pd(h, hi);
  _mm_store_pd(s, sum);
  FoldLanes(l, h, s, 2, R);
#endif
  for (; i < Count; ++i) {
    if (std::isnan(Values[i])) R.Numbers = false;
    R.Least = std::min(R.Least, Values[i]);
    R.Greatest = std::max(R.Greatest, Values[i]);
  }
}
}  // namespace

bool RUzedoAxis::TPixelMap::PixelRange(const double* Values, int Count, int& Lo, int& Hi) const {
  // Subtracting, multiplying by a finite non-zero scale, limiting and rounding each
  // keep the order of finite values or reverse it.
  if (Count <= 0 || !KeepsOrder()) return false;
  TValueRange r{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), true};
  ValueRange(Values, Count, r);
  if (!r.Numbers || !std::isfinite(r.Least) || !std::isfinite(r.Greatest)) return false;
  const int a = (*this)(r.Least), b = (*this)(r.Greatest);
  Lo = std::min(a, b);
  Hi = std::max(a, b);
  return true;
}

int RUzedoAxis::CalcXPosFast(double Value) const { return FastXMap()(Value); }

int RUzedoAxis::CalcYPosFast(double Value) const { return FastYMap()(Value); }

int RUzedoAxis::CalcXPosLog(double Value) const {
  if (IRangeLog == 0) return ICenterPos;
  if (Value <= 0) return FInverted ? IEndPos : IStartPos;
  const long double lv = std::log(static_cast<long double>(Value));
  // Rounded apart from the start, as a whole number of pixels, and never converted to an
  // integer before the pixel limit: an infinite value reaches the limit.
  const long double offset = std::nearbyintl(IAxisLogSizeRange * (FInverted ? ILogMax - lv : lv - ILogMin));
  return ClampPixel(static_cast<long double>(IStartPos) + offset);
}

int RUzedoAxis::CalcYPosLog(double Value) const {
  if (IRangeLog == 0) return ICenterPos;
  if (Value <= 0) return FInverted ? IStartPos : IEndPos;
  const long double lv = std::log(static_cast<long double>(Value));
  // Rounded apart from the start, as a whole number of pixels, and never converted to an
  // integer before the pixel limit: an infinite value reaches the limit.
  const long double offset = std::nearbyintl(IAxisLogSizeRange * (FInverted ? ILogMax - lv : lv - ILogMin));
  return ClampPixel(static_cast<long double>(IEndPos) - offset);
}

int RUzedoAxis::CalcDepthPos(double Value) const {
  const double d = FInverted ? ScaledOffset(IMaximum, Value, IAxisSizeRange) : ScaledOffset(Value, IMinimum, IAxisSizeRange);
  // Limited like every other position: a far-off value must not overflow the pixel.
  return ClampPixel(d);
}

double RUzedoAxis::InternalCalcPosPoint(int Value) const {
  if (IAxisSize < 1) return 0;
  const long double d = FInverted ? IEndPos - Value : Value - IStartPos;
  if (FLogarithmic && IRangeLog != 0) {
    // The logarithmic scale maps pixels linearly onto the logarithms.
    const long double a = d * IRangeLog / IAxisSize;
    return FHorizontal ? static_cast<double>(std::exp(ILogMin + a))
                       : static_cast<double>(std::exp(ILogMax - a));
  }
  const long double a = d * IRange / IAxisSize;
  return FHorizontal ? static_cast<double>(IMinimum + a) : static_cast<double>(IMaximum - a);
}

int RUzedoAxis::CalcSizeValue(double Start, double Finish) const {
  if (Finish == Start || IRangeZero) return 0;
  if (FLogarithmic) return CalcPosValue(Finish) - CalcPosValue(Start);
  const double d = std::fabs(ScaledOffset(Finish, Start, IAxisSizeRange));
  return d < INT_MAX ? static_cast<int>(Round(d)) : INT_MAX;
}

// ---- label steps -----------------------------------------------------------------------

int RUzedoAxis::TextWidth(const TDodFont& AFont, const std::string& Text) {
  if (!FParenrUzedo || !FParenrUzedo->HasCanvas()) return 0;
  TCanvas3D& c = FParenrUzedo->Canvas();
  c.AssignFont(AFont);
  int widest = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = Text.find(LineSeparator, start);
    const std::string line = Text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    widest = std::max(widest, c.TextWidth(line));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return widest;
}

int RUzedoAxis::FontHeight(const TDodFont& AFont) {
  if (!FParenrUzedo || !FParenrUzedo->HasCanvas()) return 0;
  TCanvas3D& c = FParenrUzedo->Canvas();
  c.AssignFont(AFont);
  return c.FontHeight();
}

std::string RUzedoAxis::FormatAxisDateTime(double Value) const {
  if (!FDateTimeFormat.empty()) return FormatDateTime(FDateTimeFormat, Value);
  // No picture given: one that shows what changes over the range.
  const double range = std::fabs(IMaximum - IMinimum);
  const char* picture = range <= 1.0 / 24 ? "hh:nn:ss"
                        : range <= 1      ? "hh:nn"
                        : range <= 3      ? "dd/mm hh:nn"
                        : range <= 366    ? "dd/mm"
                                          : "mm/yyyy";
  return FormatDateTime(picture, Value);
}

std::string RUzedoAxis::LabelValue(double Value) {
  // Value labels use the picture format with the user's separators; geographic labels
  // are not offered.
  std::string s = IAxisDateTime ? FormatAxisDateTime(Value) : FormatFloat(FAxisValuesFormat, Value);
  if (FParenrUzedo && FParenrUzedo->OnGetAxisLabel) FParenrUzedo->OnGetAxisLabel(this, nullptr, -1, s);
  if (FLabels.MultiLine()) std::replace(s.begin(), s.end(), ' ', LineSeparator);
  return s;
}

int RUzedoAxis::LabelExtent(double Value) {
  if (FLabels.GridIgnoresSize()) return 1;
  const std::string text = LabelValue(Value);
  const int angle = FLabels.Angle();
  const bool across = FHorizontal ? (angle == 90 || angle == 270) : (angle == 0 || angle == 180);
  if (across) return FontHeight(LabelsFont()) * LineCount(text);
  return TextWidth(LabelsFont(), text);
}

int RUzedoAxis::LabelWidth(double Value) { return TextWidth(LabelsFont(), LabelValue(Value)); }

int RUzedoAxis::LabelHeight(double Value) {
  return FontHeight(LabelsFont()) * LineCount(LabelValue(Value));
}

// ---- label measures --------------------------------------------------------------------

TAxisLabelStyle RUzedoAxis::DefaultLabelStyle() {
  if (!FParenrUzedo) return talValue;
  for (RUzedoSeries* s : FParenrUzedo->SeriesList()) {
    if (!s->Active() || !s->AssociatedToAxis(this)) continue;
    const bool xAlong = s->YMandatory == FHorizontal;
    const TAxisLabelStyle answer = (xAlong && s->Labels().AnyNonEmpty()) ? talText : talValue;
    if (answer != talValue) return answer;
  }
  return talValue;
}

TAxisLabelStyle RUzedoAxis::CalcLabelStyle() {
  return FLabels.Style() == talAuto ? DefaultLabelStyle() : FLabels.Style();
}

bool RUzedoAxis::IsDateTime() const {
  if (!FParenrUzedo) return false;
  for (RUzedoSeries* s : FParenrUzedo->SeriesList()) {
    if (!s->Active() || !s->AssociatedToAxis(this)) continue;
    const bool xAlong = s->YMandatory == FHorizontal;
    return xAlong ? s->XValues().DateTime() : s->YValues().DateTime();
  }
  return false;
}

int RUzedoAxis::MaxLabelsWidth() {
  const TAxisLabelStyle style = CalcLabelStyle();
  if (style == talNone) return 0;
  if (style == talText || style == talMark) {
    // The widest text of the points of the series on this axis.
    int widest = 0;
    if (FParenrUzedo)
      for (RUzedoSeries* s : FParenrUzedo->SeriesList()) {
        if (!s->Active() || !s->AssociatedToAxis(this)) continue;
        for (const std::string& l : s->Labels().Labels()) widest = std::max(widest, TextWidth(LabelsFont(), l));
      }
    return widest;
  }
  int widest = 0;
  // A logarithmic axis is measured by the powers it will write.
  std::vector<double> powers;
  if (FLogarithmic && LogLabelValues(powers)) {
    for (double v : powers) widest = std::max(widest, LabelWidth(v));
    return widest + TextWidth(LabelsFont(), " ");
  }
  const double step = CalcIncrement();
  double low = IMinimum, high = IMaximum;
  if (step <= 0) {
    widest = std::max(LabelWidth(low), LabelWidth(high));
  } else {
    if (FLabels.RoundFirst() || (IAxisDateTime && FExactDateTime)) {
      high = std::trunc(IMaximum / step) * step;
      low = std::trunc(IMinimum / step) * step;
    }
    int count = 0;
    for (double v = high; v >= low && count < 5000; v -= step, ++count) {
      widest = std::max(widest, LabelWidth(v));
      if (v - step == v) break;  // a step below the value's resolution
    }
  }
  return widest + TextWidth(LabelsFont(), " ");
}

int RUzedoAxis::RotatedDepth(int W, int H, int Angle) const {
  // The box of a W x H text turned by Angle, measured across the axis: the room the
  // drawing of a turned label or title fills.
  const double rad = Angle * Pi / 180.0;
  const double s = std::fabs(std::sin(rad)), c = std::fabs(std::cos(rad));
  return static_cast<int>(Round(FHorizontal ? s * W + c * H : c * W + s * H));
}

int RUzedoAxis::TextBlockSize(const TAxisTextShape& Shape, const std::string& Text, int Angle,
                              int FixedSize) {
  if (FixedSize != 0) return FixedSize;
  const int h = FontHeight(Shape.Font());
  const bool along = FHorizontal ? (Angle % 180 == 0) : (Angle == 90 || Angle == 270);
  int size;
  if (along) {
    size = h;
  } else {
    size = RotatedDepth(TextWidth(Shape.Font(), Text), h, Angle);
  }
  if (!Shape.Transparent()) size += Shape.FrameAndShadowSize();
  return size;
}

int RUzedoAxis::LabelsTextBlockSize() {
  const int fixed = FLabels.Size();
  if (fixed != 0) return fixed;
  const int angle = FLabels.Angle();
  const bool along = FHorizontal ? (angle % 180 == 0) : (angle == 90 || angle == 270);
  const int h = FontHeight(LabelsFont());
  int size;
  if (along) {
    size = h;
  } else {
    size = RotatedDepth(MaxLabelsWidth(), h, angle);
  }
  if (!FLabelsFormat.Transparent()) size += FLabelsFormat.FrameAndShadowSize();
  return size;
}

int RUzedoAxis::LabelsDepth() {
  int factor = 1;
  if (FHorizontal && FLabels.Angle() == 0 && FLabels.MultiLine()) {
    // The tallest label decides: count the lines of the labels of this range.
    const double step = CalcIncrement();
    if (step > 0) {
      int count = 0;
      for (double v = IMaximum; v >= IMinimum && count < 5000; v -= step, ++count) {
        factor = std::max(factor, LineCount(LabelValue(v)));
        if (v - step == v) break;
      }
    }
  }
  FLabels.IHeightFactor = factor;
  int depth = LabelsTextBlockSize() * factor;
  if (FLabels.Alternate()) depth *= 2;
  return depth;
}

int RUzedoAxis::LineAndTicksSize(bool WithTicks) const {
  int size = FAxis.Visible() ? FAxis.Width() + 1 : 0;
  if (WithTicks && FTicks.Visible()) size += FTickLength;
  if (FMinorTicks.Visible() && FMinorTickLength >= size) size = FMinorTickLength;
  return size;
}

// ---- room for the axis -----------------------------------------------------------------

int RUzedoAxis::InflateAxisPos(int Value, int Amount) const {
  if (FHorizontal) return FOtherSide ? Value - Amount : Value + Amount;
  return FOtherSide ? Value + Amount : Value - Amount;
}

int RUzedoAxis::RectEdge(const TRect& R) const {
  if (FHorizontal) return FOtherSide ? R.Top : R.Bottom;
  return FOtherSide ? R.Right : R.Left;
}

int RUzedoAxis::OffsetByPercent(int Value) const {
  if (FPositionPercent == 0) return Value;
  double s;
  if (FPosUnits == muPixels) {
    s = FPositionPercent;
  } else {
    const int size = FParenrUzedo ? (FHorizontal ? FParenrUzedo->ChartHeight() : FParenrUzedo->ChartWidth()) : 0;
    s = FPositionPercent * 0.01 * size;
  }
  int si = static_cast<int>(Round(s));
  if (FOtherSide) si = -si;
  return FHorizontal ? Value - si : Value + si;
}

void RUzedoAxis::ShrinkRect(TRect& R, int Amount) const {
  if (FHorizontal) {
    if (FOtherSide)
      R.Top = std::min(R.Bottom - 1, R.Top + Amount);
    else
      R.Bottom = std::max(R.Top + 1, R.Bottom - Amount);
  } else {
    if (FOtherSide)
      R.Right = std::max(R.Left + 1, R.Right - Amount);
    else
      R.Left = std::min(R.Right - 1, R.Left + Amount);
  }
}

void RUzedoAxis::ReserveSpace(TRect& Rect, bool Inflate) {
  IAxisDateTime = IsDateTime();
  if (!Inflate) {
    FPosAxis = OffsetByPercent(RectEdge(Rect));
    FPosLabels = InflateAxisPos(FPosAxis, LineAndTicksSize(true));
    FPosTitle = InflateAxisPos(FPosLabels, LabelsDepth());
    return;
  }
  if (IExtraSpace > 0) ShrinkRect(Rect, IExtraSpace);
  if (FAxisTitle && FAxisTitle->Visible() && !FAxisTitle->Caption().empty()) {
    ShrinkRect(Rect, TextBlockSize(*FAxisTitle, FAxisTitle->Caption(), FAxisTitle->Angle(), FTitleSize));
    FPosTitle = RectEdge(Rect);
  }
  if (LabelsVisible()) {
    ShrinkRect(Rect, LabelsDepth());
    const int margin = static_cast<int>(Round(FontHeight(LabelsFont()) * FLabels.Margin() * 0.01));
    FPosLabels = InflateAxisPos(RectEdge(Rect), margin);
  }
  const bool besideTicks = FLabels.Position() != lpAtTick;
  const int t = (FParenrUzedo ? FParenrUzedo->WallSize(*this) : 0) + LineAndTicksSize(!besideTicks);
  if (t > 0) ShrinkRect(Rect, t);
  FPosTitle = OffsetByPercent(FPosTitle);
  FPosLabels = OffsetByPercent(FPosLabels);
}

// ---- range changes ---------------------------------------------------------------------

void RUzedoAxis::SetMinMax(double AMin, double AMax) {
  FAutomatic = false;
  FAutomaticMinimum = false;
  FAutomaticMaximum = false;
  if (AMin > AMax) std::swap(AMin, AMax);
  // Both limits at once: the order checks of the single setters would refuse a range
  // that lies wholly beyond the old one.
  FMinimumValue = AMin;
  FMaximumValue = AMax;
  Changed();
  if (FParenrUzedo) FParenrUzedo->AxisChanged(this);
}

void RUzedoAxis::Scroll(double Offset, bool CheckLimits) {
  if (CheckLimits && FParenrUzedo) {
    // Only within the data of the series on this axis.
    const double lo = ChartMinMax(false), hi = ChartMinMax(true);
    if (FMinimumValue + Offset < lo || FMaximumValue + Offset > hi) return;
  }
  FAutomatic = false;
  FAutomaticMinimum = false;
  FAutomaticMaximum = false;
  FMinimumValue += Offset;
  FMaximumValue += Offset;
  Changed();
  if (FParenrUzedo) FParenrUzedo->AxisChanged(this);
}

// ---- the axes list ---------------------------------------------------------------------

void RUzedoAxes::Remove(RUzedoAxis* Axis) { std::erase(FItems, Axis); }

void RUzedoAxes::SetFastCalc(bool v) {
  if (FFastCalc == v) return;
  FFastCalc = v;
  for (RUzedoAxis* a : FItems) a->BindPositionFunctions();
}

}  // namespace rz
