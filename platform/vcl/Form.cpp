/*
 * Runs a top-level form: it opens and hides through its window host, tracks the focused control,
 * reads its stored settings and composes the window's frame. In a paint pass, PaintControls
 * repaints each surface marked pending and collects its frame rectangle; CollectLayout records
 * where every shown control lies, and a new size, frame or layout widens the pass to the whole
 * client area. Each collected rectangle, less the children whose surfaces live in the frame
 * itself, is rebuilt from the form's surface and then its children's by Compose, after which those
 * children are placed into the frame.
 */
#include "platform/vcl/Form.h"

#include <algorithm>
#include <cstring>

#include "platform/vcl/Application.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/FormResource.h"
#include "platform/vcl/FormValue.h"
#include "platform/vcl/JsonWriter.h"
#include "platform/vcl/WindowHost.h"

namespace rz {

namespace {

// True when c is a itself or sits anywhere below a in the parent chain; a null c ends the walk
// with false.
bool IsSelfOrAncestor(const TControl* a, const TControl* c) {
  for (; c; c = c->Parent())
    if (c == a) return true;
  return false;
}

// The overlap of two rectangles; when they don't meet, Right is not past Left or Bottom not past
// Top, which callers test with IsEmpty.
TRect Intersect(const TRect& a, const TRect& b) {
  return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
          std::min(a.Bottom, b.Bottom)};
}

// Copies the surface onto the frame with its top-left at origin, inside clip and, when
// given, only where the region (in surface coordinates) has pixels.
void Blit(TDeviceBitmap& frame, const TDeviceBitmap& surface, TPoint origin, TRect clip,
          const TRegion* region) {
  // Clipping to the frame and to the surface's placed rectangle keeps every row and column used
  // below inside both pixel stores. Example: origin (10,5), a 50x20 surface and clip {0,0,30,30}
  // on a 100x100 frame give {10,5,30,25}; frame row 5 reads surface row 0, frame columns 10 to 29
  // from surface columns 0 to 19.
  clip = Intersect(clip, {0, 0, frame.Width(), frame.Height()});
  clip = Intersect(clip, {origin.X, origin.Y, origin.X + surface.Width(), origin.Y + surface.Height()});
  if (clip.IsEmpty()) return;
  for (int y = clip.Top; y < clip.Bottom; ++y) {
    const int sy = y - origin.Y;
    auto copy = [&](int left, int right) {  // frame columns
      left = std::max(left, clip.Left);
      right = std::min(right, clip.Right);
      if (left >= right) return;
      std::memcpy(frame.Row(y) + left, surface.Row(sy) + (left - origin.X),
                  std::size_t(right - left) * sizeof(TPixel));
    };
    if (!region) {
      copy(clip.Left, clip.Right);
    } else if (const auto* spans = region->RowSpans(sy)) {
      for (const TRegion::TSpan& s : *spans) copy(s.Left + origin.X, s.Right + origin.X);
    }
  }
}

// True when a child custom control without a window region lies over the whole of r (frame
// coordinates): it copies every pixel of its rectangle, so the parent's pixels there would
// only be overwritten.
bool CoveredByOpaqueChild(TWinControl* Parent, TPoint Origin, const TRect& r) {
  // Only direct children are tested. A child's extent is capped by its surface size, so a surface
  // smaller than the control does not cover the part it doesn't hold.
  for (int i = 0; i < Parent->ControlCount(); ++i) {
    TControl* c = Parent->Controls(i);
    auto* custom = dynamic_cast<TCustomControl*>(c);
    if (!custom || !c->Visible() || custom->WindowRgn()) continue;
    const TDeviceBitmap& surface = custom->Surface();
    const int left = Origin.X + c->Left(), top = Origin.Y + c->Top();
    const int right = left + std::min(c->Width(), surface.Width());
    const int bottom = top + std::min(c->Height(), surface.Height());
    if (left <= r.Left && top <= r.Top && r.Right <= right && r.Bottom <= bottom) return true;
  }
  return false;
}

// Adds to Out the parts of r outside Hole: up to four rectangles.
void AddOutside(const TRect& r, const TRect& Hole, std::vector<TRect>& Out) {
  // Example: r {0,0,100,100} and Hole {20,30,60,70} give {0,0,100,30} above, {0,70,100,100} below,
  // {0,30,20,70} left and {60,30,100,70} right; empty bands are dropped.
  const TRect h = Intersect(r, Hole);
  if (h.IsEmpty()) {
    if (!r.IsEmpty()) Out.push_back(r);
    return;
  }
  auto add = [&](const TRect& part) {
    if (!part.IsEmpty()) Out.push_back(part);
  };
  add({r.Left, r.Top, r.Right, h.Top});
  add({r.Left, h.Bottom, r.Right, r.Bottom});
  add({r.Left, h.Top, h.Left, h.Bottom});
  add({h.Right, h.Top, r.Right, h.Bottom});
}

// The surfaces of Parent's custom controls and their children take their pixels back
// from the frame.
void UnplaceSurfaces(TWinControl* Parent) {
  for (int i = 0; i < Parent->ControlCount(); ++i) {
    TControl* c = Parent->Controls(i);
    // Recurses through every windowed child, custom or not, so custom controls nested in plain
    // containers also take their pixels back.
    if (auto* custom = dynamic_cast<TCustomControl*>(c)) custom->UnplaceSurface();
    if (auto* win = dynamic_cast<TWinControl*>(c)) UnplaceSurfaces(win);
  }
}

const std::initializer_list<std::string_view> kFontStyleNames{"fsBold", "fsItalic", "fsUnderline",
                                                              "fsStrikeOut"};

struct TCharsetName {
  std::string_view Name;
  int Value;
};
constexpr TCharsetName kCharsets[] = {
    {"ANSI_CHARSET", 0},       {"DEFAULT_CHARSET", 1},  {"SYMBOL_CHARSET", 2},
    {"MAC_CHARSET", 77},       {"SHIFTJIS_CHARSET", 128}, {"HANGEUL_CHARSET", 129},
    {"GB2312_CHARSET", 134},   {"CHINESEBIG5_CHARSET", 136}, {"GREEK_CHARSET", 161},
    {"TURKISH_CHARSET", 162},  {"HEBREW_CHARSET", 177}, {"ARABIC_CHARSET", 178},
    {"BALTIC_CHARSET", 186},   {"RUSSIAN_CHARSET", 204}, {"THAI_CHARSET", 222},
    {"EASTEUROPE_CHARSET", 238}, {"OEM_CHARSET", 255},
};

// A stored charset is either a plain integer, passed through as is, or one of the names in
// kCharsets; any other identifier is refused.
int ReadCharset(const TFormValue& v) {
  if (v.Kind() == TFormValueKind::Integer) return v.AsInteger();
  for (const TCharsetName& c : kCharsets)
    if (c.Name == v.AsIdent()) return c.Value;
  throw EFormValueError("unknown character set " + v.AsIdent());
}

}  // namespace

TForm::TForm(TComponent* AOwner) : TCustomControl(AOwner), FFont(std::make_unique<TFont>()) {
  SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks});
  FVisible = false;  // a form shows when asked to
  SetColor(clBtnFace);
  SetBounds(0, 0, 320, 240);
  FFont->SetName("Segoe UI");
  FFont->SetHeight(-12);
  FFont->SetColor(clWindowText);
  FFont->OnChange = [this](TGraphicsObject*) { Invalidate(); };
}

TForm::~TForm() {
  // Destroying runs and the host hides the window before the components are freed; FActiveControl
  // is cleared last, as what it pointed at may be gone.
  Destroying();
  if (FHost) FHost->HideForm(this);
  // Freed while the whole form still exists: components may call back into it.
  DestroyComponents();
  FActiveControl = nullptr;
}

void TForm::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  const int oldWidth = Width(), oldHeight = Height();
  TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  // FHostResizing is set while HostResized applies a size the host reported, so the host is not
  // told about its own change.
  if ((Width() != oldWidth || Height() != oldHeight) && FHost && !FHostResizing)
    FHost->ClientSizeChanged(this);
}

void TForm::HostResized(int AWidth, int AHeight) {
  FHostResizing = true;
  // The flag is reset on both normal and exceptional exit, so a throwing SetBounds cannot silence
  // later resize notices.
  try {
    SetBounds(Left(), Top(), AWidth, AHeight);
  } catch (...) {
    FHostResizing = false;
    throw;
  }
  FHostResizing = false;
}

void TForm::SetActiveControl(TWinControl* Control) {
  // Giving the focus to the form itself is stored as null; a control on another form is ignored
  // and the current focus stays.
  if (Control == this) Control = nullptr;
  if (Control && GetParentForm(Control) != this) return;
  FActiveControl = Control;
}

bool TForm::Focused() const { return FActiveControl == nullptr && Showing(); }

void TForm::Show() {
  SetVisible(true);
  // A window is asked for only when none is attached yet; with no host of either kind, only
  // Visible changes.
  if (!FHost && Application.Host()) Application.Host()->ShowForm(this);
}

void TForm::Hide() {
  SetVisible(false);
  if (FHost) FHost->HideForm(this);
}

void TForm::Close() {
  if (OnClose) OnClose(this);
  Hide();
  if (Application.MainForm() == this) Application.Terminate();
}

void TForm::AttachHost(TWindowHost* Host) {
  FHost = Host;
  // Detaching (a null host) only forgets the old one; attaching also marks the form visible, picks
  // an initial focus and repaints everything.
  if (!Host) return;
  FVisible = true;
  if (!FActiveControl) {
    // The first control in tab order that can take the focus gets it, as on showing.
    for (int i = 0; i < ControlCount(); ++i) {
      auto* win = dynamic_cast<TWinControl*>(Controls(i));
      if (!win || !win->TabStop() || !win->CanFocus()) continue;
      // Only direct children are candidates; the lowest TabOrder wins, and on a tie the earlier
      // child in Controls order stays.
      if (!FActiveControl || win->TabOrder() < FActiveControl->TabOrder()) FActiveControl = win;
    }
  }
  InvalidateAll();
}

void TForm::RequestPaint() {
  FPaintRequested = true;
  if (FHost) FHost->RequestPaint(this);
}

void TForm::InvalidateAll() {
  struct Mark {
    // Marks the form and every descendant pending, windowed or not, so the next PaintFrame
    // repaints every custom surface.
    static void All(TControl* c) {
      c->FPaintPending = true;
      if (auto* win = dynamic_cast<TWinControl*>(c))
        for (int i = 0; i < win->ControlCount(); ++i) All(win->Controls(i));
    }
  };
  Mark::All(this);
  RequestPaint();
}

void TForm::PaintControls(TWinControl* Parent, TPoint Origin, const TRect& Clip, std::vector<TRect>& Painted) {
  for (int i = 0; i < Parent->ControlCount(); ++i) {
    TControl* c = Parent->Controls(i);
    if (!c->Visible()) continue;
    const TPoint o{Origin.X + c->Left(), Origin.Y + c->Top()};
    // The control's frame rectangle clipped to its parent's visible part; its children are clipped
    // by this in turn. A pending control paints even when this is empty, but only a non-empty
    // rectangle is reported.
    const TRect r = Intersect(Clip, {o.X, o.Y, o.X + c->Width(), o.Y + c->Height()});
    if (auto* custom = dynamic_cast<TCustomControl*>(c); custom && custom->FPaintPending) {
      custom->PaintWindow();
      if (!r.IsEmpty()) Painted.push_back(r);
    }
    // Paint may have changed the children; look the control up again.
    if (i < Parent->ControlCount() && Parent->Controls(i) == c)
      if (auto* win = dynamic_cast<TWinControl*>(c)) PaintControls(win, o, r, Painted);
  }
}

void TForm::Compose(TBitmap& Frame, TWinControl* Parent, TPoint Origin, const TRect& Clip) {
  for (int i = 0; i < Parent->ControlCount(); ++i) {
    TControl* c = Parent->Controls(i);
    if (!c->Visible()) continue;
    const TPoint o{Origin.X + c->Left(), Origin.Y + c->Top()};
    const TRect r = Intersect(Clip, {o.X, o.Y, o.X + c->Width(), o.Y + c->Height()});
    if (r.IsEmpty()) continue;
    auto* win = dynamic_cast<TWinControl*>(c);
    auto* custom = dynamic_cast<TCustomControl*>(c);
    // A custom control is always windowed, so win is set here; a control wholly hidden by an
    // opaque child skips its own copy, since the child's Compose supplies those pixels.
    if (custom && !CoveredByOpaqueChild(win, o, r)) Blit(Frame.Pixels(), custom->Surface(), o, r, win->WindowRgn());
    if (win) Compose(Frame, win, o, r);
  }
}

void TForm::CollectLayout(TWinControl* Parent, TPoint Origin, std::vector<TComposedControl>& Layout) const {
  for (int i = 0; i < Parent->ControlCount(); ++i) {
    TControl* c = Parent->Controls(i);
    if (!c->Visible()) continue;
    const TPoint o{Origin.X + c->Left(), Origin.Y + c->Top()};
    auto* win = dynamic_cast<TWinControl*>(c);
    const TRegion* rgn = win ? win->WindowRgn() : nullptr;
    Layout.push_back({c, {o.X, o.Y, o.X + c->Width(), o.Y + c->Height()},
                      rgn ? std::optional<TRegion>(*rgn) : std::nullopt});
    if (win) CollectLayout(win, o, Layout);
  }
}

std::vector<TForm::TPlacedControl> TForm::PlaceableControls(const std::vector<TComposedControl>& Layout) {
  std::vector<TPlacedControl> placeable;
  const TRect client = ClientRect();
  for (std::size_t i = 0; i < Layout.size(); ++i) {
    const TComposedControl& entry = Layout[i];
    auto* custom = dynamic_cast<TCustomControl*>(const_cast<TControl*>(entry.Control));
    // Only direct children of the form qualify, with no window region, bounds wholly inside the
    // client area and a surface of exactly the control's size.
    if (!custom || custom->Parent() != this || entry.Region || Intersect(entry.Bounds, client) != entry.Bounds)
      continue;
    const TDeviceBitmap& surface = custom->Surface();
    if (surface.Width() != entry.Bounds.Width() || surface.Height() != entry.Bounds.Height()) continue;
    // Children and later siblings are composed over it (children come right after it).
    bool covered = false;
    // Layout is in paint order with children right after their parent, so any later overlapping
    // entry, child or sibling, is drawn over this control and rules it out.
    for (std::size_t j = i + 1; j < Layout.size() && !covered; ++j)
      covered = !Intersect(Layout[j].Bounds, entry.Bounds).IsEmpty();
    if (!covered) placeable.push_back({custom, entry.Bounds});
  }
  return placeable;
}

bool TForm::PaintFrame(TBitmap& Frame) {
  // Cleared first, so a RequestPaint made while this pass paints leaves the flag set for another
  // pass.
  FPaintRequested = false;
  bool whole = false;
  if (Frame.Width() != Width() || Frame.Height() != Height()) {
    Frame.SetSize(Width(), Height());
    whole = true;
  }
  if (Width() == 0 || Height() == 0) {
    FComposedFrame = nullptr;
    return false;
  }
  if (FPaintPending) {
    PaintWindow();
    // The form's own surface shows wherever its children don't cover, so repainting it recomposes
    // the whole client area.
    whole = true;
  }
  std::vector<TRect> painted;
  PaintControls(this, {0, 0}, ClientRect(), painted);
  // Surfaces change only when they paint: while the controls keep their places on the
  // same frame, putting the repainted rectangles together again gives the whole frame
  // (a mouse move that repaints the chart copies its rectangle, not the window).
  std::vector<TComposedControl> layout;
  CollectLayout(this, {0, 0}, layout);
  // Comparing layouts by value catches a control that moved, resized, appeared, hid or changed
  // region since the last full compose.
  whole = whole || FComposedFrame != &Frame || layout != FComposedLayout;
  if (whole) {
    // Surfaces placed under another layout or in another frame would be drawn over.
    UnplaceSurfaces(this);
    painted.assign(1, ClientRect());
    FComposedFrame = &Frame;
    FComposedLayout = std::move(layout);
  }
  // A surface placed in the frame is already there: a control that paints it draws
  // straight into the frame, and nothing else is drawn over it.
  const std::vector<TPlacedControl> placeable = PlaceableControls(FComposedLayout);
  std::vector<TRect> parts, outside;
  // Each repainted rectangle is cut around every placed child's bounds, since those pixels already
  // are the child's surface; each piece left is copied from the form's surface, then its children
  // are composed over it.
  for (const TRect& r : painted) {
    parts.assign(1, r);
    for (const TPlacedControl& p : placeable) {
      outside.clear();
      for (const TRect& part : parts) AddOutside(part, p.Bounds, outside);
      parts.swap(outside);
    }
    for (const TRect& part : parts) {
      if (!CoveredByOpaqueChild(this, {0, 0}, part)) Blit(Frame.Pixels(), Surface(), {0, 0}, part, nullptr);
      Compose(Frame, this, {0, 0}, part);
    }
  }
  for (const TPlacedControl& p : placeable)
    if (!p.Control->Surface().PlacedIn(Frame.Pixels(), p.Bounds.Left, p.Bounds.Top))
      p.Control->PlaceSurfaceIn(Frame.Pixels(), p.Bounds.Left, p.Bounds.Top);
  return true;
}

void TForm::ControlRemoved(TControl* Control) {
  // A control leaving alive takes its picture out of the frame (one being destroyed is
  // only a TControl by now, and its surface has already let its place go).
  if (auto* custom = dynamic_cast<TCustomControl*>(Control)) custom->UnplaceSurface();
  if (auto* win = dynamic_cast<TWinControl*>(Control)) UnplaceSurfaces(win);
  // Focus held by the removed control or anything under it falls back to the form.
  if (FActiveControl && IsSelfOrAncestor(Control, FActiveControl)) FActiveControl = nullptr;
  FMouseRouter.ControlRemoved(Control);
}

void TForm::Paint() {
  Canvas().Brush().SetStyle(bsSolid);
  Canvas().Brush().SetColor(Color());
  Canvas().FillRect(ClientRect());
}

void TForm::Resize() { TCustomControl::Resize(); }

void TForm::KeyDown(const std::string& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TForm::TextChanged() {
  TCustomControl::TextChanged();
  if (FHost) FHost->CaptionChanged(this);
}

void TForm::ReadForm(const std::string& ResourceName, std::string_view BuiltinText,
                     const std::string& BuiltinSourceName) {
  // A form resource override, when one is found, replaces both the built-in text and the source
  // name.
  const std::optional<TFormResource> other = FindFormResourceOverride(ResourceName);
  TFormReader reader(other ? std::string_view(other->Text) : BuiltinText,
                     other ? other->SourceName : BuiltinSourceName);
  reader.ReadRootComponent(this, &FMethods);
}

void TForm::SetReference(TComponent* AComponent, const std::string& AName, bool Enable) {
  auto it = FFields.find(AName);
  // A name with no registered field is ignored; Enable false clears the field; a component the
  // field's type can't hold throws.
  if (it == FFields.end()) return;
  if (!Enable) {
    it->second(nullptr);
    return;
  }
  if (!it->second(AComponent))
    throw Exception("a component of class " + std::string(AComponent->ClassName()) +
                    " does not fit the field " + AName);
}

void TForm::DumpState(TJsonWriter& Json) {
  Json.Key("form");
  Json.BeginObject();
  Json.Field("caption", Caption());
  Json.Field("clientWidth", ClientWidth());
  Json.Field("clientHeight", ClientHeight());
  Json.EndObject();
}

bool TForm::ReadProperty(const std::string& Path, const TFormValue& Value) {
  // The split path is consulted only for Font settings; other names match whole, and a Font
  // setting this form doesn't know returns false instead of reaching the base class.
  const TPropertyPath path = SplitPropertyPath(Path);
  if (Path == "ClientWidth") {
    SetClientWidth(ReadStoredExtent(Value));
  } else if (Path == "ClientHeight") {
    SetClientHeight(ReadStoredExtent(Value));
  } else if (Path == "PixelsPerInch") {
    SetPixelsPerInch(Value.AsInteger());
  } else if (Path == "TextHeight") {
    SetTextHeight(Value.AsInteger());
  } else if (path.Head == "Font" && !path.Tail.empty()) {
    TFont& font = *FFont;
    if (path.Tail == "Name") {
      font.SetName(Value.AsString());
    } else if (path.Tail == "Height") {
      font.SetHeight(Value.AsInteger());
    } else if (path.Tail == "Size") {
      font.SetSize(Value.AsInteger());
    } else if (path.Tail == "Color") {
      font.SetColor(Value.AsColor());
    } else if (path.Tail == "Charset") {
      font.SetCharset(ReadCharset(Value));
    } else if (path.Tail == "Style") {
      TFontStyles styles;
      for (const std::string& m : Value.AsSet()) {
        const auto it = std::find(kFontStyleNames.begin(), kFontStyleNames.end(), m);
        if (it == kFontStyleNames.end()) throw EFormValueError("unknown font style " + m);
        // A style's position in kFontStyleNames is its TFontStyle value: [fsBold, fsUnderline]
        // includes 0 and 2.
        styles.Include(TFontStyle(it - kFontStyleNames.begin()));
      }
      font.SetStyle(styles);
    } else {
      return false;
    }
  } else {
    return TCustomControl::ReadProperty(Path, Value);
  }
  return true;
}

}  // namespace rz
