// The label step of an axis and the labels it makes. The step first comes from an
// estimate of the label size (CalcIncrement, IncrementForCount); then the labels that
// will really be drawn are measured, and while two neighbours would run into each other
// the step grows (FitLabelStep). Drawing, the room for the labels and the fit share one
// list of label values, so what is measured is what is drawn.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "chart/attributes/DodFont.h"
#include "chart/axis/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/series/Series.h"
#include "platform/base/Rounding.h"

namespace rz {

namespace {

constexpr char LineSeparator = '\r';

// Rounds of measuring the labels and growing the step: each round grows the step by at
// least what the first overlap asked for, so a handful normally suffice.
constexpr int MaxFitRounds = 64;

// Growing a step (at least doubling, or one power of the base) this many times takes
// the smallest step past the largest double.
constexpr int MaxGrowths = 2200;

int LineCount(const std::string& s) { return 1 + static_cast<int>(std::count(s.begin(), s.end(), LineSeparator)); }

}  // namespace

double RUzedoAxis::CalcIncrement() {
  double low, high;
  if (FLabels.RoundFirst() && FDesiredIncrement != 0) {
    if (std::fabs(IMinimum) > 9223372036854775808.0)
      low = IMinimum * FDesiredIncrement;
    else
      low = static_cast<double>(Round(IMinimum)) * FDesiredIncrement;
    high = std::trunc(IMaximum) * FDesiredIncrement;
  } else {
    low = IMinimum;
    high = IMaximum;
  }
  int size;
  if (FDesiredIncrement == 0) {
    double m = low + (high - low) * 0.5;
    // Ends too far apart for their difference: the middle from their halves.
    if (std::isinf(m)) m = low * 0.5 + high * 0.5;
    if (std::isinf(m)) m = 0;
    // A whole middle value would measure like its neighbours; halve it until it carries a
    // fraction so that decimals are measured too.
    while (m != 0 && std::isfinite(m) && m == std::trunc(m)) m *= 0.5;
    size = std::max({LabelExtent(m), LabelExtent(low), LabelExtent(high)});
  } else {
    size = std::max({LabelExtent(low), LabelExtent(high), LabelExtent(low + FDesiredIncrement),
                     LabelExtent(high - FDesiredIncrement)});
  }
  return FitLabelStep(CalcXYIncrement(size));
}

double RUzedoAxis::CalcXYIncrement(int MaxLabelSize) {
  int count = 1;
  if (MaxLabelSize > 0 && IAxisSize > 0) {
    if (FLabels.Separation() > 0)
      MaxLabelSize += static_cast<int>(Round(FLabels.Separation() * 0.01 * MaxLabelSize));
    count = static_cast<int>(Round(static_cast<double>(IAxisSize) / MaxLabelSize));
  }
  return IncrementForCount(count);
}

double RUzedoAxis::IncrementForCount(int Count) {
  if (Count < 1) return MinAxisIncrement;
  // The range stays in extended precision through the search: the difference of two
  // doubles is exact there, and rounding it first can move a label count across .5.
  const long double range = IRange;
  double step;
  if (FDesiredIncrement > 0) {
    step = FDesiredIncrement;
  } else if (IRangeZero) {
    step = 1;
  } else {
    step = static_cast<double>(std::min(std::fabs(range) / (Count + 1), static_cast<long double>(DBL_MAX)));
    if (FLogarithmic && FLogarithmicBase > 1 && step > 0) {
      const double power = std::pow(FLogarithmicBase, std::round(std::log(step) / std::log(FLogarithmicBase)));
      if (power > 0 && std::isfinite(power)) step = power;
    }
    if (range >= 1.1L && FParenrUzedo) {
      // Few points along this axis: never step between them.
      for (RUzedoSeries* s : FParenrUzedo->SeriesList()) {
        if (!s->Active()) continue;
        const bool xAlong = s->YMandatory == FHorizontal;
        if (xAlong && s->AssociatedToAxis(this) && s->Count() <= Count) {
          step = std::max(step, 1.0);
          break;
        }
      }
    }
  }
  if (FLabels.Separation() != 0 && range != 0 && step != 0) {
    int n = Count + 1;
    for (int round = 0; round < MaxGrowths; ++round) {
      const long double q = range / step;
      bool grow = true;
      if (std::fabs(q) < 2147483647.0L) {
        n = static_cast<int>(Round(q));
        grow = n > Count;
      }
      if (grow) {
        const double before = step;
        if (FLogarithmic) {
          // A base near 1 would take ever so many multiplications: far from the count,
          // the step jumps by the power of the base that closes most of the distance.
          const double need = static_cast<double>(std::fabs(q) / (Count + 0.5L));
          const double times = std::ceil(std::log(need) / std::log(FLogarithmicBase));
          if (times > 64) step *= std::pow(FLogarithmicBase, times - 1);
          step *= FLogarithmicBase;
        } else if (FDesiredIncrement > 0) {
          step *= 2;
        } else {
          step = NextNiceStep(step);
        }
        // A step too small to move by one growth is doubled instead.
        if (!(step > before) && !std::isnan(step)) step = before * 2;
      }
      if (n <= Count || step > range || std::isinf(step) || std::isnan(step)) break;
    }
  }
  if (std::isnan(step)) step = 1;
  if (std::isinf(step)) step = static_cast<double>(std::min(std::fabs(range), static_cast<long double>(DBL_MAX)));
  if (step <= MinAxisIncrement) step = MinAxisIncrement;
  if (FLabels.Alternate()) step = FLogarithmic ? step / FLogarithmicBase : step * 0.5;
  return step;
}

// ---- the labels that are drawn ---------------------------------------------------------

bool RUzedoAxis::LinearLabelValues(double Step, std::vector<double>& Values) const {
  Values.clear();
  if (!(Step > 0) || !(IMinimum <= IMaximum)) return true;
  if (std::fabs(IRange / Step) >= MaxLabelSteps) return false;
  // With RoundFirstLabel the labels are whole multiples of the step, each made from its
  // own index rather than by taking the step away again and again: a label at zero reads
  // 0 however large the step, and no rounding piles up along the axis.
  bool indexed = false;
  long double index = 0;
  if (!SameValue(IMinimum, IMaximum) && FLabels.RoundFirst()) {
    const double steps = IMaximum / Step;
    if (std::fabs(steps) < 9223372036854775807.0) {
      index = static_cast<long double>(static_cast<std::int64_t>(steps));
      indexed = true;
    }
  }
  auto value = [&](int k) {
    return indexed ? static_cast<double>((index - k) * Step)
                   : static_cast<double>(static_cast<long double>(IMaximum) - static_cast<long double>(k) * Step);
  };
  // The first multiple may round a hair above the maximum.
  for (int tries = 0; indexed && value(0) > IMaximum; ++tries) {
    if (tries == 4) {
      indexed = false;
      break;
    }
    index -= 1;
  }
  if (IRangeZero) {
    Values.push_back(value(0));
    return true;
  }
  const double limit = IMinimum >= 0 ? (IMinimum - MinAxisIncrement) / (1 + MinAxisIncrement) : IMinimum;
  for (int k = 0; k <= MaxLabelSteps + 1; ++k) {
    const double v = value(k);
    if (!(v >= limit)) break;
    // A step below the values' resolution makes no new label.
    if (!Values.empty() && v == Values.back()) break;
    Values.push_back(v);
  }
  // A step longer than the range may have no multiple inside it: the middle of the range
  // is labelled then, so that every range says where it lies.
  if (Values.empty()) Values.push_back(IMinimum * 0.5 + IMaximum * 0.5);
  // No step is long enough to part the labels (an axis a few pixels long): one is drawn.
  if (ISingleLabel) Values.resize(1);
  return true;
}

bool RUzedoAxis::LogLabelValues(std::vector<double>& Values) {
  Values.clear();
  if (!(FLogarithmicBase > 1) || !std::isfinite(IMaximum)) return false;
  // No value at or below zero has a place on a logarithmic scale: such a range gets no
  // labels rather than a pile of them at one end.
  if (!(IMaximum > 0)) return true;
  const double logBase = std::log(FLogarithmicBase);
  // A minimum at or below zero is drawn as 1 (its logarithm counts as 0).
  const double lowest = IMinimum > 0 ? IMinimum : 1.0;
  const double high = std::floor(std::log(IMaximum) / logBase + 1e-9);
  const double low = std::ceil(std::log(lowest) / logBase - 1e-9);
  // Fewer than two powers in the range: it is labelled as a linear one.
  if (!(high - low >= 1)) return false;
  // The powers are labelled every Stride-th exponent (1, 2, 5, 10, ...), at most about one
  // per pixel to begin with; then the stride grows until no two labels meet.
  const double powers = high - low + 1;
  const double pixels = std::max(1, std::abs(IAxisSize));
  double stride = 1;
  for (int i = 0; i < MaxGrowths && powers / stride > pixels + 1; ++i) stride = NextNiceStep(stride);
  for (int round = 0;; ++round) {
    Values.clear();
    // A stride longer than the range may have no multiple in it: the largest power then.
    double top = std::floor(high / stride) * stride;
    if (top < low) top = high;
    const double count = std::floor((top - low) / stride) + 1;
    for (int k = 0; k < count && k <= pixels + 2; ++k) {
      const double v = std::pow(FLogarithmicBase, top - k * stride);
      if (v > 0 && std::isfinite(v)) Values.push_back(v);
    }
    double ratio = 0;
    if (!LabelsVisible() || !LabelsOverlap(Values, ratio)) break;
    const double target = stride * ratio;
    const double before = stride;
    for (int i = 0; i < MaxGrowths && (stride <= before || stride < target); ++i) stride = NextNiceStep(stride);
    // With no longer stride to take, the largest power alone is labelled.
    if (!(stride > before) || !std::isfinite(stride) || round + 1 == MaxFitRounds) {
      Values.resize(std::min<std::size_t>(Values.size(), 1));
      break;
    }
  }
  return true;
}

bool RUzedoAxis::UsesLogLabels() {
  if (!FLogarithmic) return false;
  std::vector<double> values;
  return LogLabelValues(values);
}

void RUzedoAxis::LabelSpan(int Pos, const std::string& Text, int& Lo, int& Hi) {
  // Where AddLabel and DrawAxisLabel put the text, measured along the axis.
  const TDodFont& font = LabelsFont();
  const int angle = FLabels.Angle();
  int w = 0;
  if (FHorizontal || angle != 0 || FLabels.Position() != lpAtTick) w = TextWidth(font, Text);
  if (FLabels.Position() != lpAtTick) Pos += FLabels.Position() == lpAfterTick ? w / 2 : -(w / 2);
  const int h = FontHeight(font);
  const int lines = LineCount(Text);
  if (angle != 0) {
    const double a = angle * 3.14159265358979323846 / 180.0;
    const double s = std::fabs(std::sin(a)), c = std::fabs(std::cos(a));
    const double extent = FHorizontal ? c * w + s * h * lines : s * w + c * h * lines;
    Lo = static_cast<int>(Round(Pos - extent * 0.5));
    Hi = static_cast<int>(Round(Pos + extent * 0.5));
  } else if (FHorizontal) {
    Lo = Pos - w / 2;
    Hi = Lo + w;
  } else {
    Lo = Pos - h / 2 - static_cast<int>(Round(h * 0.5L * (lines + 1))) + h;
    Hi = Lo + h * lines;
  }
  if (!FLabelsFormat.Transparent() && FLabelsFormat.Frame().Visible()) {
    Lo -= FLabelsFormat.Frame().Width();
    Hi += FLabelsFormat.Frame().Width();
  }
}

bool RUzedoAxis::LabelsOverlap(const std::vector<double>& Values, double& Ratio) {
  // Neighbours in the same row: alternate labels take turns between two rows.
  struct TSpan {
    int Lo = 0, Hi = 0;
    bool Set = false;
  } last[2];
  const int gap = LabelGap();
  int made = 0;
  for (double v : Values) {
    const int p = CalcPosValue(v);
    if (!LabelCounted(p)) continue;
    TSpan span;
    LabelSpan(p, LabelValue(v), span.Lo, span.Hi);
    span.Set = true;
    TSpan& before = last[FLabels.Alternate() ? made % 2 : 0];
    ++made;
    if (span.Hi <= span.Lo) continue;  // nothing written
    if (before.Set && span.Lo < before.Hi + gap && before.Lo < span.Hi + gap) {
      // How much further apart the two must stand, as a factor of their distance now.
      const double need = ((span.Hi - span.Lo) + (before.Hi - before.Lo)) * 0.5 + gap;
      const double apart = std::fabs((span.Lo + span.Hi) * 0.5 - (before.Lo + before.Hi) * 0.5);
      Ratio = apart >= 1 ? need / apart : 2 * (need + 1);
      return true;
    }
    before = span;
  }
  return false;
}

int RUzedoAxis::LabelGap() {
  // Text running along the axis needs a blank between neighbours, or their characters
  // read as one number; stacked lines are parted by the leading of their line height.
  const double turn = FLabels.Angle() * 3.14159265358979323846 / 180.0;
  const double alongness = FHorizontal ? std::fabs(std::cos(turn)) : std::fabs(std::sin(turn));
  return alongness > 0.7072 ? TextWidth(LabelsFont(), " ") : 0;
}

bool RUzedoAxis::LabelCounted(int Pos) const {
  return (FLabels.OnAxis() && IGapSize < 1) || (IStartPos < Pos && Pos < IEndPos);
}

double RUzedoAxis::FitLabelStep(double Step) {
  ISingleLabel = false;
  if (!(Step > 0) || !std::isfinite(Step) || IAxisSize <= 0 || !LabelsVisible()) return Step;
  // Labels whose values come from elsewhere keep their own places.
  if (CalcLabelStyle() != talValue || OnNextLabelValue) return Step;
  if (FParenrUzedo && FParenrUzedo->OnGetNextAxisLabel) return Step;
  if (UsesLogLabels()) return Step;
  std::vector<double> values;
  for (int round = 0; round < MaxFitRounds; ++round) {
    double target;
    if (!LinearLabelValues(Step, values)) {
      target = static_cast<double>(std::fabs(IRange) / (MaxLabelSteps * 0.5));
    } else {
      double ratio = 0;
      if (!LabelsOverlap(values, ratio)) return Step;
      target = Step * ratio;
    }
    const double next = GrowLabelStep(Step, target);
    if (!(next > Step) || !std::isfinite(next)) break;
    Step = next;
  }
  // No step parts the labels: the axis is too short for two of them.
  ISingleLabel = true;
  return Step;
}

double RUzedoAxis::GrowLabelStep(double Step, double Target) const {
  double next = Step;
  for (int i = 0; i < MaxGrowths && (next <= Step || next < Target); ++i) {
    const double before = next;
    if (FLogarithmic && FLogarithmicBase > 1) {
      // The next power of the base above, found from logarithms whatever the base.
      const double logBase = std::log(FLogarithmicBase);
      const double wanted = std::max(std::floor(std::log(next) / logBase) + 1, std::ceil(std::log(Target) / logBase));
      next = std::pow(FLogarithmicBase, wanted);
    } else if (FDesiredIncrement > 0) {
      next *= 2;
    } else {
      next = NextNiceStep(next);
    }
    if (!(next > before)) next = before * 2;
    if (std::isinf(next)) break;
  }
  return next;
}

}  // namespace rz
