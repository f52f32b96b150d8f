// The axis settings a stored form may name ("LeftAxis.LabelsAngle = 90", ...). A value
// the axis cannot take is refused with a reason, which the form reader reports with the
// file, line and property; nothing is clamped silently.
#include <cmath>
#include <limits>
#include <string>

#include "chart/attributes/DodFont.h"
#include "chart/axis/ChartAxis.h"
#include "platform/vcl/FormValue.h"

namespace rz {

namespace {

// Pixel lengths and counts beyond this are no drawing anyone can mean.
constexpr int MaxPixelSetting = 32767;

// Reads a whole number and refuses anything outside Low..High, both ends included, with a reason
// naming the bounds; with 0 and 1000, a value of 1001 throws "must lie between 0 and 1000" while
// 1000 passes.
int IntegerIn(const TFormValue& Value, int Low, int High) {
  const int v = Value.AsInteger();
  if (v < Low || v > High)
    throw EFormValueError("must lie between " + std::to_string(Low) + " and " + std::to_string(High));
  return v;
}

// Refuses NaN and both infinities, so no stored range, increment or base carries them into the
// axis arithmetic.
double FiniteFloat(const TFormValue& Value) {
  const double v = Value.AsFloat();
  if (!std::isfinite(v)) throw EFormValueError("must be a finite number");
  return v;
}

// Positions are per cent of the chart but may lie outside 0..100 (say -50 or 150); only values
// beyond ±1000 are refused.
double PercentFloat(const TFormValue& Value) {
  const double v = FiniteFloat(Value);
  if (v < -1000 || v > 1000) throw EFormValueError("must lie between -1000 and 1000 per cent");
  return v;
}

}  // namespace

// When the path has a tail, its head picks the owned font, frame or shadow and only the tail is
// passed on; a false answer means the name is not one of this box's.
bool TAxisTextShape::ReadProperty(const std::string& Path, const TFormValue& Value) {
  const TPropertyPath p = SplitPropertyPath(Path);
  if (!p.Tail.empty()) {
    if (p.Head == "Font") return FFont->ReadProperty(p.Tail, Value);
    if (p.Head == "Frame") return FFrame->ReadProperty(p.Tail, Value);
    if (p.Head == "Shadow") return FShadow->ReadProperty(p.Tail, Value);
    return false;
  }
  // Each setter runs inside a comma expression, so the property is applied and then true is
  // returned.
  if (Path == "Visible") return SetVisible(Value.AsBoolean()), true;
  if (Path == "Transparent") return SetTransparent(Value.AsBoolean()), true;
  if (Path == "Color") return SetColor(Value.AsColor()), true;
  return false;
}

bool RUzedoAxisTitle::ReadProperty(const std::string& Path, const TFormValue& Value) {
  if (Path == "Caption" || Path == "Text") return SetCaption(Value.AsString()), true;
  // Bounds the angle to ±36000, then folds it into 0..359: C++ % keeps the sign, so -90 % 360 is
  // -90, adding 360 gives 270 and % 360 leaves 270; 450 becomes 90.
  if (Path == "Angle") return SetAngle(((IntegerIn(Value, -36000, 36000) % 360) + 360) % 360), true;
  // The names follow the order of TAxisTitlePosition's values.
  if (Path == "Position") return SetPosition(Value.AsEnumOf<TAxisTitlePosition>({"tpStart", "tpCenter", "tpEnd"})), true;
  return TAxisTextShape::ReadProperty(Path, Value);
}

bool RUzedoAxis::ReadProperty(const std::string& Path, const TFormValue& Value) {
  const TPropertyPath p = SplitPropertyPath(Path);
  if (!p.Tail.empty()) {
    if (p.Head == "Axis") return FAxis.ReadProperty(p.Tail, Value);
    if (p.Head == "Grid") {
      // Grid's own fields are handled before the pen's; anything else under Grid goes to the pen.
      if (p.Tail == "Centered") return FGrid.SetCentered(Value.AsBoolean()), true;
      if (p.Tail == "DrawAlways") return FGrid.SetDrawAlways(Value.AsBoolean()), true;
      if (p.Tail == "DrawEvery") return FGrid.SetDrawEvery(IntegerIn(Value, 0, MaxPixelSetting)), true;
      return FGrid.ReadProperty(p.Tail, Value);
    }
    if (p.Head == "MinorGrid") return FMinorGrid.ReadProperty(p.Tail, Value);
    if (p.Head == "Ticks") return FTicks.ReadProperty(p.Tail, Value);
    if (p.Head == "TicksInner") return FTicksInner.ReadProperty(p.Tail, Value);
    if (p.Head == "MinorTicks") return FMinorTicks.ReadProperty(p.Tail, Value);
    if (p.Head == "LabelsFont") return LabelsFont().ReadProperty(p.Tail, Value);
    if (p.Head == "LabelsFormat") return FLabelsFormat.ReadProperty(p.Tail, Value);
    // Title() builds the title on first use, so reading any Title.* entry creates it.
    if (p.Head == "Title") return Title().ReadProperty(p.Tail, Value);
    // An unknown head is refused here and never tried against the plain names below.
    return false;
  }

  // Range and scale.
  if (Path == "Automatic") return SetAutomatic(Value.AsBoolean()), true;
  if (Path == "AutomaticMaximum") return SetAutomaticMaximum(Value.AsBoolean()), true;
  if (Path == "AutomaticMinimum") return SetAutomaticMinimum(Value.AsBoolean()), true;
  // SetMaximum and SetMinimum skip their order check while the chart is reading, so a form may
  // list Minimum and Maximum in either order.
  if (Path == "Maximum") return SetMaximum(FiniteFloat(Value)), true;
  if (Path == "Minimum") return SetMinimum(FiniteFloat(Value)), true;
  if (Path == "Increment") {
    const double v = FiniteFloat(Value);
    // Refused here so the form reader reports it as a value error; SetIncrement would otherwise
    // throw its own axis error.
    if (v < 0) throw EFormValueError("Axis increment must be >= 0");
    return SetIncrement(v), true;
  }
  if (Path == "Logarithmic") return SetLogarithmic(Value.AsBoolean()), true;
  if (Path == "LogarithmicBase") {
    const double v = FiniteFloat(Value);
    // A base of 1 or below is refused: 1 and 0.5 both fail.
    if (v <= 1) throw EFormValueError("must be greater than 1");
    return SetLogarithmicBase(v), true;
  }
  // Offsets may be negative, within the same pixel bound.
  if (Path == "MaximumOffset") return SetMaximumOffset(IntegerIn(Value, -MaxPixelSetting, MaxPixelSetting)), true;
  if (Path == "MinimumOffset") return SetMinimumOffset(IntegerIn(Value, -MaxPixelSetting, MaxPixelSetting)), true;
  if (Path == "MaximumRound") return SetMaximumRound(Value.AsBoolean()), true;
  if (Path == "MinimumRound") return SetMinimumRound(Value.AsBoolean()), true;
  if (Path == "Inverted") return SetInverted(Value.AsBoolean()), true;

  // Place and extent.
  if (Path == "Visible") return SetVisible(Value.AsBoolean()), true;
  if (Path == "OtherSide") return SetOtherSide(Value.AsBoolean()), true;
  if (Path == "StartPosition") return SetStartPosition(PercentFloat(Value)), true;
  if (Path == "EndPosition") return SetEndPosition(PercentFloat(Value)), true;
  if (Path == "PositionPercent") return SetPositionPercent(PercentFloat(Value)), true;
  if (Path == "PositionUnits") return SetPositionUnits(Value.AsEnumOf<TDodUnits>({"muPercent", "muPixels"})), true;
  if (Path == "ZPosition") return SetZPosition(PercentFloat(Value)), true;
  // 0 leaves the title's size to be measured from its text; any other value is used as is.
  if (Path == "TitleSize") return SetTitleSize(IntegerIn(Value, 0, MaxPixelSetting)), true;

  // Ticks.
  if (Path == "TickLength") return SetTickLength(IntegerIn(Value, -MaxPixelSetting, MaxPixelSetting)), true;
  if (Path == "TickInnerLength") return SetTickInnerLength(IntegerIn(Value, -MaxPixelSetting, MaxPixelSetting)), true;
  if (Path == "MinorTickLength") return SetMinorTickLength(IntegerIn(Value, -MaxPixelSetting, MaxPixelSetting)), true;
  // Every minor mark is drawn: a count is bounded by what a chart can show.
  if (Path == "MinorTickCount") return SetMinorTickCount(IntegerIn(Value, 0, 1000)), true;
  if (Path == "TickOnLabelsOnly") return SetTickOnLabelsOnly(Value.AsBoolean()), true;
  // A flat alias of Grid.Centered.
  if (Path == "GridCentered") return FGrid.SetCentered(Value.AsBoolean()), true;

  // Labels.
  if (Path == "Labels") return FLabelsFormat.SetVisible(Value.AsBoolean()), true;
  if (Path == "AxisValuesFormat") {
    // An empty values format is refused, unlike DateTimeFormat, which when empty lets the axis
    // pick a picture from its range.
    if (Value.AsString().empty()) throw EFormValueError("a values format cannot be empty");
    return SetAxisValuesFormat(Value.AsString()), true;
  }
  if (Path == "DateTimeFormat") return SetDateTimeFormat(Value.AsString()), true;
  if (Path == "ExactDateTime") return SetExactDateTime(Value.AsBoolean()), true;
  if (Path == "LabelsAlign")
    return FLabels.SetAlign(Value.AsEnumOf<TAxisLabelAlign>({"alDefault", "alOpposite", "alCenter"})), true;
  if (Path == "LabelsAlternate") return FLabels.SetAlternate(Value.AsBoolean()), true;
  // Any whole angle is taken and drawn as its turn within 0 .. 359 degrees.
  if (Path == "LabelsAngle") return FLabels.SetAngle(((IntegerIn(Value, -36000, 36000) % 360) + 360) % 360), true;
  if (Path == "LabelsBehind") return FLabels.SetBehind(Value.AsBoolean()), true;
  if (Path == "LabelsExponent") return FLabels.SetExponent(Value.AsBoolean()), true;
  if (Path == "LabelsGridIgnoresLabelSize") return FLabels.SetGridIgnoresSize(Value.AsBoolean()), true;
  if (Path == "LabelsMultiLine") return FLabels.SetMultiLine(Value.AsBoolean()), true;
  if (Path == "LabelsOnAxis") return FLabels.SetOnAxis(Value.AsBoolean()), true;
  // The 0..1000 bound refuses negatives before SetLabelsSeparation's own check could throw.
  if (Path == "LabelsSeparation") return SetLabelsSeparation(IntegerIn(Value, 0, 1000)), true;
  // 0 leaves the labels' depth to be measured; any other value is used as is.
  if (Path == "LabelsSize") return FLabels.SetSize(IntegerIn(Value, 0, MaxPixelSetting)), true;
  if (Path == "MarginToAxis" || Path == "LabelsMarginToAxis") return FLabels.SetMargin(IntegerIn(Value, 0, 1000)), true;
  if (Path == "LabelsPosition")
    return FLabels.SetPosition(
               Value.AsEnumOf<TAxisLabelsPosition>({"lpAtTick", "lpBeforeTick", "lpAfterTick", "lpCenter"})),
           true;
  if (Path == "LabelStyle")
    return FLabels.SetStyle(Value.AsEnumOf<TAxisLabelStyle>(
               {"talAuto", "talNone", "talValue", "talMark", "talText", "talPointValue"})),
           true;
  if (Path == "RoundFirstLabel") return FLabels.SetRoundFirst(Value.AsBoolean()), true;
  // False tells the caller the name is not an axis setting.
  return false;
}

}  // namespace rz
