/*
 * Implements gradient fills: an editable colour list that reports each change through the
 * gradient's notification, start, middle and end colours that fall back to declared defaults until
 * the list exists, copying, drawing and reading stored properties. Colors() creates the list
 * lazily, seeded from the colours the gradient showed without it, so writing one colour keeps the
 * others. Drawing fills the rectangle, in two halves for a linear gradient with a middle colour,
 * then blends a visible sub-gradient over it with its own transparency; the quadrilateral overload
 * clips to the shape and fills its bounding box.
 */
#include "chart/attributes/DodGradient.h"

#include <algorithm>

#include "chart/canvas/DodCanvas.h"
#include "platform/vcl/FormValue.h"

namespace rz {

// --- colour list -------------------------------------------------------------------

void TDodGradientColors::SetColor(int i, TColor c) {
  // at() throws std::out_of_range on a bad index; an equal value returns early so unchanged writes
  // send no notification.
  auto& it = FItems.at(i);
  if (it.Color == c) return;
  it.Color = c;
  Changed();
}

void TDodGradientColors::SetOffset(int i, double o) {
  auto& it = FItems.at(i);
  if (it.Offset == o) return;
  it.Offset = o;
  Changed();
}

void TDodGradientColors::SetTransparency(int i, std::uint8_t t) {
  auto& it = FItems.at(i);
  if (it.Transparency == t) return;
  it.Transparency = t;
  Changed();
}

void TDodGradientColors::Add(TColor c, double offset, std::uint8_t transparency) {
  FItems.push_back({c, offset, transparency});
  Changed();
}

void TDodGradientColors::Insert(int i, TColor c, double offset) {
  // The index is clamped to the list size, so Insert(5, ...) on a two-item list appends; a
  // negative i converts to a huge size_t and also appends.
  FItems.insert(FItems.begin() + std::min<std::size_t>(std::size_t(i), FItems.size()),
                TDodGradientColor{c, offset, 0});
  Changed();
}

void TDodGradientColors::Delete(int i) {
  // The index must lie within 0..Count()-1, since erase does not range-check the way at() does.
  FItems.erase(FItems.begin() + i);
  Changed();
}

void TDodGradientColors::SetItems(std::vector<TDodGradientColor> items) {
  // Compared item by item with the defaulted operator==, so assigning an equal list sends nothing.
  if (items == FItems) return;
  FItems = std::move(items);
  Changed();
}

// --- gradient ----------------------------------------------------------------------

TCustomDodGradient::TCustomDodGradient(TNotifyEvent ChangedEvent)
    : TChangeNotifier(std::move(ChangedEvent)) {}

TCustomDodGradient::~TCustomDodGradient() = default;

void TCustomDodGradient::Assign(const TCustomDodGradient& S) {
  if (&S == this) return;
  TNotifyBatch batch(*this);
  SetAngle(S.FAngle);
  SetBalance(S.FBalance);
  SetDirection(S.FDirection);
  SetRadialX(S.FRadialX);
  SetRadialY(S.FRadialY);
  SetStartIsEnd(S.FStartIsEnd);
  SetVisible(S.FVisible);
  SetCustomTargetRectangle(S.FCustomTargetRectangle);
  // IMidColor is copied first so that, when the source has no list, MidColor() here reports the
  // source's fallback middle colour.
  SetField(IMidColor, S.IMidColor);
  // Copying the items creates our list when needed; when the source has none, ours is dropped so
  // both use the defaults, with Changed() called by hand because reset notifies nobody.
  if (S.FColors) {
    Colors().SetItems(S.FColors->Items());
  } else if (FColors) {
    FColors.reset();
    Changed();
  }
  if (S.FSub) {
    SubGradient().Assign(*S.FSub);
  } else if (FSub) {
    FSub.reset();
    Changed();
  }
}

TDodGradientColors& TCustomDodGradient::Colors() {
  if (!FColors) {
    FColors = std::make_unique<TDodGradientColors>(Forwarder());
    // The list starts as the colours the gradient showed without it.
    std::vector<TDodGradientColor> items{{IDefStart, 0, 0}};
    // With IMidColor at clNone the new list is {IDefStart at 0, IDefEnd at 1}; otherwise the
    // middle colour sits at 0.5 between them. Suspending notification keeps creation alone from
    // counting as a change.
    if (IMidColor != clNone) items.push_back({IMidColor, 0.5, 0});
    items.push_back({IDefEnd, 1, 0});
    TNotifySuspend quiet(*this);
    FColors->SetItems(std::move(items));
  }
  return *FColors;
}

TColor TCustomDodGradient::StartColor() const {
  // An emptied list also falls back to the declared start colour.
  if (!FColors || FColors->Count() == 0) return IDefStart;
  return (*FColors)[0].Color;
}

TColor TCustomDodGradient::EndColor() const {
  if (!FColors || FColors->Count() == 0) return IDefEnd;
  return (*FColors)[FColors->Count() - 1].Color;
}

TColor TCustomDodGradient::MidColor() const {
  if (!FColors) return IMidColor;
  // Once a list exists, only three or more items give a middle colour, so a two-item list answers
  // clNone whatever IMidColor holds.
  return FColors->Count() >= 3 ? (*FColors)[1].Color : clNone;
}

void TCustomDodGradient::SetStartColor(TColor c) {
  // Comparing with the shown colour first avoids creating the list for a write that changes
  // nothing.
  if (c == StartColor()) return;
  auto& list = Colors();
  if (list.Count() == 0)
    list.Add(c, 0);
  else
    list.SetColor(0, c);
}

void TCustomDodGradient::SetEndColor(TColor c) {
  if (c == EndColor()) return;
  auto& list = Colors();
  // With fewer than two items the colour is appended at offset 1, so a one-item list gains an end
  // instead of losing its only item.
  if (list.Count() < 2)
    list.Add(c, 1);
  else
    list.SetColor(list.Count() - 1, c);
}

void TCustomDodGradient::SetMidColor(TColor c) {
  if (c == MidColor()) return;
  // The batch folds the list edits into one notification; IMidColor itself is written directly
  // without one.
  TNotifyBatch batch(*this);
  auto& list = Colors();  // made from the colours shown so far, before IMidColor moves
  IMidColor = c;
  if (c == clNone) {
    if (list.Count() >= 3) list.Delete(1);
  } else if (list.Count() >= 3) {
    list.SetColor(1, c);
  } else {
    // A list of fewer than two items is reset to the default start and end first, so one item
    // becomes {start, c at 0.5, end}.
    if (list.Count() < 2) ResetColors();
    list.Insert(1, c, 0.5);
  }
}

void TCustomDodGradient::ResetColors() {
  Colors().SetItems({{IDefStart, 0, 0}, {IDefEnd, 1, 0}});
}

TSubGradient& TCustomDodGradient::SubGradient() {
  if (!FSub) FSub = std::make_unique<TSubGradient>(Forwarder());
  return *FSub;
}

namespace {
// Averages the three channels after resolving system colours to RGB, so pure red (255,0,0) gives
// grey 85; clNone passes through so an absent middle colour stays absent.
TColor Gray(TColor c) {
  if (c == clNone) return c;
  c = TDodCanvas::SystemColor(c);
  const unsigned g = (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3;
  return RGBColor(g, g, g);
}
bool IsLinear(TGradientDirection d) {
  return d == gdTopBottom || d == gdBottomTop || d == gdLeftRight || d == gdRightLeft;
}
}  // namespace

void TCustomDodGradient::FillColors(TDodCanvas& Canvas, const TRect& R) {
  // The angle turns the gradient only on canvases that rotate fills; the band fill
  // below draws it unrotated, which is what a zero angle gives.
  TColor start = StartColor(), mid = MidColor(), end = EndColor();
  if (Canvas.Monochrome()) {
    start = Gray(start);
    mid = Gray(mid);
    end = Gray(end);
  }
  // Only the four linear directions are split; radial and diagonal directions draw start to end
  // and ignore the middle colour.
  if (mid != clNone && IsLinear(FDirection)) {
    // Two halves meeting in the middle colour, each with an even balance: start, middle
    // and end colours follow each other along the direction.
    const bool vertical = FDirection == gdTopBottom || FDirection == gdBottomTop;
    const bool reversed = FDirection == gdBottomTop || FDirection == gdRightLeft;
    // Reversed directions swap the ends so both halves can be drawn forward: gdBottomTop puts the
    // end colour at the top.
    const TColor first = reversed ? end : start, last = reversed ? start : end;
    const TGradientDirection forward = vertical ? gdTopBottom : gdLeftRight;
    TRect a = R, b = R;  // top (left) half, bottom (right) half
    if (vertical)
      a.Bottom = b.Top = (R.Top + R.Bottom) / 2;
    else
      a.Right = b.Left = (R.Left + R.Right) / 2;
    Canvas.GradientFill(a, first, mid, forward, 50, 0, 0);
    Canvas.GradientFill(b, mid, last, forward, 50, 0, 0);
    return;
  }
  const bool radial = FDirection == gdRadial;
  // Radial offsets are passed only for gdRadial; other directions receive zeros.
  Canvas.GradientFill(R, start, end, FDirection, FBalance, radial ? FRadialX : 0,
                      radial ? FRadialY : 0);
}

void TCustomDodGradient::Draw(TDodCanvas& Canvas, const TRect& Rect, int RoundRectSize) {
  if (RoundRectSize > 0) {
    // The clip must be removed after the fill, or later drawing on the canvas would stay clipped.
    Canvas.ClipRectangle(Rect, RoundRectSize, RoundRectSize);
    FillColors(Canvas, Rect);
    Canvas.UnClipRectangle();
  } else {
    FillColors(Canvas, Rect);
  }
  if (FSub && FSub->Visible()) {
    const TRect blendRect = Rect;
    // The handle from BeginBlending goes back to EndBlending; the sub-gradient receives the same
    // corner size so both layers clip alike.
    auto blend = Canvas.BeginBlending(blendRect, FSub->Transparency());
    FSub->Draw(Canvas, Rect, RoundRectSize);
    Canvas.EndBlending(std::move(blend));
  }
}

void TCustomDodGradient::Draw(TDodCanvas& Canvas, const TPoint (&P)[4]) {
  // The box starts at the first point and widens to every point; the polygon clip then limits the
  // fill to the quadrilateral.
  TRect r{P[0].X, P[0].Y, P[0].X, P[0].Y};
  for (const auto& p : P) {
    r.Left = std::min(r.Left, p.X);
    r.Top = std::min(r.Top, p.Y);
    r.Right = std::max(r.Right, p.X);
    r.Bottom = std::max(r.Bottom, p.Y);
  }
  Canvas.ClipPolygon(P, 4);
  Draw(Canvas, r);
  Canvas.UnClipRectangle();
}

bool TCustomDodGradient::ReadProperty(const std::string& Path, const TFormValue& Value) {
  const TPropertyPath p = SplitPropertyPath(Path);
  // Only a SubGradient head is nested, and reading it creates the sub-gradient; any other dotted
  // path returns false.
  if (!p.Tail.empty()) return p.Head == "SubGradient" && SubGradient().ReadProperty(p.Tail, Value);
  if (Path == "Angle") {
    SetAngle(Value.AsInteger());
  } else if (Path == "Balance") {
    SetBalance(Value.AsInteger());
  } else if (Path == "Direction") {
    SetDirection(Value.AsEnumOf<TGradientDirection>(
        {"gdTopBottom", "gdBottomTop", "gdLeftRight", "gdRightLeft", "gdFromCenter",
         "gdFromTopLeft", "gdFromBottomLeft", "gdRadial", "gdDiagonalUp", "gdDiagonalDown"}));
  } else if (Path == "StartColor") {
    // Colour properties go through the list setters, so reading them creates the colour list
    // unless the value equals the colour already shown.
    SetStartColor(Value.AsColor());
  } else if (Path == "MidColor") {
    SetMidColor(Value.AsColor());
  } else if (Path == "EndColor") {
    SetEndColor(Value.AsColor());
  } else if (Path == "RadialX") {
    SetRadialX(Value.AsInteger());
  } else if (Path == "RadialY") {
    SetRadialY(Value.AsInteger());
  } else if (Path == "Visible") {
    SetVisible(Value.AsBoolean());
  } else {
    return false;
  }
  return true;
}

bool TSubGradient::ReadProperty(const std::string& Path, const TFormValue& Value) {
  if (Path == "Transparency") {
    // Clamped to 0..100 before narrowing, so 150 is stored as 100 and -1 as 0; every other name
    // goes to the base reader.
    SetTransparency(std::uint8_t(std::clamp(Value.AsInteger(), 0, 100)));
    return true;
  }
  return TCustomDodGradient::ReadProperty(Path, Value);
}

}  // namespace rz
