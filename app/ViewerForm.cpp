/*
 * Builds one chart that fills the client area, charts a loaded table as line series, and paints
 * pointer feedback over it: a legend-row highlight, a nearest-value readout, a help box and a
 * one-line notice, all drawn after the chart itself. Key and mouse steps change the axes and then
 * record the new view in FHistory. ShowTable restarts that history, so BackSpace can walk back
 * through earlier views but not past the loaded data. SavePicture sets FDrawingExport so that
 * overlays stay out of the PNG. DumpState writes the chart state, the table's facts and the
 * readout as JSON.
 */
#include "app/ViewerForm.h"

#include <cmath>
#include <cstdint>
#include <iostream>
#include <utility>

#include "app/ChartState.h"
#include "app/PictureFile.h"
#include "chart/axis/ChartAxis.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/core/RUzedo.h"
#include "chart/legend/ChartLegend.h"
#include "chart/series/LineSeries.h"
#include "chart/titles/ChartTitle.h"
#include "data/Table.h"
#include "platform/backend/headless/PngWriter.h"
#include "platform/device/Graphics.h"
#include "platform/vcl/JsonWriter.h"
#include "platform/vcl/WindowHost.h"

namespace rz {

TViewerForm* Viewer = nullptr;

// A path with no slash, or one ending in a slash, is returned whole. For example, "data/run.csv"
// gives "run.csv", but "dir/" stays "dir/".
std::string SourceDisplayName(const std::string& Path) {
  if (Path == "-") return "standard input";
  const std::size_t slash = Path.find_last_of('/');
  return slash == std::string::npos || slash + 1 == Path.size() ? Path : Path.substr(slash + 1);
}

namespace {
constexpr int HighlightWidth = 3;
// The palette of Form1's chart, so that a table's columns take the same colours.
constexpr int ViewerPaletteIndex = 13;
// Keys zoom by this factor around the centre, and scroll by this part of the view.
constexpr double KeyZoomFactor = 1.25;
constexpr double KeyScrollPart = 0.1;

const std::vector<std::string> HelpLines = {
    "Keys and mouse",
    "Arrow keys: scroll by a tenth     + / -: zoom in / out",
    "BackSpace: back one zoom or scroll     Home: all the data",
    "c: copy the value shown     Ctrl+S: save the picture as PNG",
    "Ctrl+Q, Ctrl+W: close     F1, ?: these keys",
    "Rest on a legend row: its line on top; press it: hide / show",
    "Drag: zoom     drag back: undo     right drag, wheel: scroll",
    "Rest near a line: its nearest value",
};

// Does nothing when the part of that kind is not a chart title. An empty Line clears the text
// rather than leaving one empty line.
void SetTitleLines(RUzedo& Chart, TChartTitleKind Kind, const std::string& Line) {
  RUzedoTitle* title = AsChartTitle(&Chart.TitlePart(Kind));
  if (!title) return;
  if (Line.empty())
    title->Text().Clear();
  else
    title->Text().Assign({Line});
}
}  // namespace

// The chart and series classes are registered before the chart is created.
TViewerForm::TViewerForm(TComponent* AOwner) : TForm(AOwner) {
  RegisterChartClasses();
  RegisterSeriesClasses();
  SetCaption("ruzedo");
  SetColor(clBtnFace);
  SetBounds(0, 0, DefaultWidth, DefaultHeight);

  Chart = new RUzedo(this);
  Chart->SetParent(this);
  Chart->SetBounds(0, 0, DefaultWidth, DefaultHeight);
  Chart->SetView3D(false);
  Chart->SetColorPaletteIndex(ViewerPaletteIndex);
  // Axes of no data (a frame labelled 0 on every side) until a table arrives.
  Chart->SetAxisVisible(false);
  if (RUzedoLegend* legend = AsChartLegend(&Chart->LegendPart())) legend->SetCheckBoxes(true);
  Chart->OnMouseMove = [this](TObject* Sender, TShiftState Shift, int X, int Y) { ChartMouseMove(Sender, Shift, X, Y); };
  // Leaving the chart drops the highlight and the readout, and repaints only when a readout was on
  // screen.
  Chart->OnMouseLeave = [this](TObject*) {
    HighlightSeries(nullptr);
    if (FReadout) {
      FReadout.reset();
      Chart->Invalidate();
    }
  };
  // A press on the chart dismisses the help box and the notice, as any key does in KeyDown.
  Chart->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
    if (FHelpShown || !FNotice.empty()) {
      FHelpShown = false;
      FNotice.clear();
      Chart->Invalidate();
    }
  };
  // Overlays are painted after the chart has drawn, so they lie on top of it.
  Chart->OnAfterDraw = [this](TObject*) { DrawOverlays(); };
}

void TViewerForm::Resize() {
  TForm::Resize();
  // The constructor sets the form's bounds before Chart exists, which is why both overrides check
  // for null.
  if (Chart) Chart->SetBounds(0, 0, ClientWidth(), ClientHeight());
}

void TViewerForm::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TForm::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (Chart) Chart->SetBounds(0, 0, ClientWidth(), ClientHeight());
}

void TViewerForm::SetSourceName(const std::string& Name) {
  FSourceName = Name;
  SetCaption(Name + " - ruzedo");
  SetTitleLines(*Chart, tkTitle, Name);
}

void TViewerForm::ShowProgress(const std::string& Text) { SetTitleLines(*Chart, tkSubTitle, Text); }

// The highlight is dropped before FreeAllSeries so that FHighlighted never points at a freed
// series.
void TViewerForm::ShowTable(TTable Table) {
  HighlightSeries(nullptr);
  Chart->FreeAllSeries();
  FSeriesFacts.clear();
  FXName = Table.XName;
  FXDateTime = Table.XDateTime;
  FWarnings = std::move(Table.Warnings);
  Chart->BottomAxis().Title().SetCaption(Table.XName);
  Chart->SetAxisVisible(true);

  int number = 0;
  for (TTableColumn& column : Table.Series) {
    auto* series = new TLineSeries(this);
    series->SetName("Series" + std::to_string(++number));
    series->SetTitle(column.Name);
    // The red segment under the pointer, as in Form1.
    series->SetHoverElement(THoverElements{heCurrent});
    // A wide line (the legend-row highlight) must not move the axes.
    series->SetInflateMargins(false);
    series->XValues().SetDateTime(Table.XDateTime);
    series->XValues().SetOrder(Table.XAscending ? loAscending : loNone);
    series->SetParenrUzedo(Chart);
    // The last series takes X itself; the others a copy.
    const bool last = &column == &Table.Series.back();
    RUzedoValues x = last ? std::move(Table.X) : Table.X;
    series->AssignXY(std::move(x), std::move(column.Values));
    // FSeriesFacts follows the chart's series in creation order, and DumpState pairs them by
    // index.
    FSeriesFacts.push_back({column.Name, column.Gaps});
  }
  ShowProgress("");
  // The view recorded here is the start of the history: BackSpace stops at it.
  FHistory.Reset(CaptureView(*Chart));
}

// When Series is unchanged, nothing happens. Otherwise the old series goes back to width 1 and the
// new one is widened and drawn last. Passing null clears both the width and the on-top series.
void TViewerForm::HighlightSeries(TLineSeries* Series) {
  if (Series == FHighlighted) return;
  if (FHighlighted) FHighlighted->LinePen().SetWidth(1);
  FHighlighted = Series;
  if (FHighlighted) FHighlighted->LinePen().SetWidth(HighlightWidth);
  Chart->SetSeriesOnTop(FHighlighted);
}

void TViewerForm::ChartMouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
  // A negative row means the pointer is not over a legend row.
  const int row = Chart->LegendPart().Clicked(X, Y);
  RUzedoSeries* series = row >= 0 ? Chart->SeriesLegend(row, false) : nullptr;
  HighlightSeries(dynamic_cast<TLineSeries*>(series));
  UpdateReadout({X, Y});
}

// Repaints when a readout appears, disappears or moves to another point. It also repaints when the
// pointer moves while a readout is shown, because the box is drawn at FPointer. Moving over empty
// space with no readout causes no repaint.
void TViewerForm::UpdateReadout(TPoint Pointer) {
  std::optional<TReadoutPoint> point;
  // Over the legend the row's highlight speaks; elsewhere the nearest value.
  if (Chart->LegendPart().Clicked(Pointer.X, Pointer.Y) < 0) point = NearestPoint(*Chart, Pointer);
  const bool same = point.has_value() == FReadout.has_value() &&
                    (!point || (point->Series == FReadout->Series && point->Index == FReadout->Index));
  const bool moved = point && Pointer != FPointer;
  FPointer = Pointer;
  FReadout = point;
  if (!same || moved) Chart->Invalidate();
}

void TViewerForm::DrawOverlays() {
  // Set only while SavePicture draws into its bitmap.
  if (FDrawingExport) return;
  TCanvas3D& canvas = Chart->Canvas();
  const TRect bounds = Chart->ChartBounds();
  if (FReadout) DrawReadout(canvas, bounds, FPointer, *FReadout, ReadoutLines(*Chart, *FReadout));
  if (FHelpShown) {
    // Places the help box left of and above the middle of the chart, and then 12 pixels further
    // for its corner.
    const TPoint centre{(bounds.Left + bounds.Right) / 2 - 170, (bounds.Top + bounds.Bottom) / 2 - 70};
    DrawTextBox(canvas, bounds, {centre.X - 12, centre.Y - 12}, HelpLines, clNavy);
  }
  if (!FNotice.empty()) DrawTextBox(canvas, bounds, {bounds.Left, bounds.Top}, {FNotice}, clBlack);
}

// Record ignores a view equal to the last one, so a key that changes no axis adds no step.
void TViewerForm::StepDone() {
  Chart->Invalidate();
  FHistory.Record(CaptureView(*Chart));
}

void TViewerForm::MouseGestureDone() { FHistory.Record(CaptureView(*Chart)); }

void TViewerForm::ScrollByKey(int Dx, int Dy) {
  // Depth axes are skipped. The shift is a tenth of the visible range per step: with an axis of
  // 0..50 and Dx = 1, the shift is 5 and the axis becomes 5..55. A shift that is zero or not
  // finite leaves the axis as it is.
  Chart->SaveScales();
  for (int i = 0; i < Chart->Axes().Count(); ++i) {
    RUzedoAxis& a = *Chart->Axes()[i];
    const int steps = a.Horizontal() ? Dx : Dy;
    if (a.IDepthAxis || steps == 0) continue;
    const double min = a.Minimum(), max = a.Maximum(), shift = (max - min) * KeyScrollPart * steps;
    if (std::isfinite(shift) && shift != 0) a.SetMinMax(min + shift, max + shift);
  }
  Chart->SetZoomed(true);
}

void TViewerForm::ZoomByKey(double Factor) {
  Chart->SaveScales();
  for (int i = 0; i < Chart->Axes().Count(); ++i) {
    RUzedoAxis& a = *Chart->Axes()[i];
    if (a.IDepthAxis) continue;
    const double min = a.Minimum(), max = a.Maximum();
    // Halving each limit before combining keeps large limits from overflowing. For 0..100 with
    // factor 1.25, the centre is 50 and half is 40, giving 10..90. With 1/1.25, half is 62.5,
    // giving -12.5..112.5.
    const double centre = min / 2 + max / 2, half = (max / 2 - min / 2) / Factor;
    if (std::isfinite(centre) && std::isfinite(half) && half > 0) a.SetMinMax(centre - half, centre + half);
  }
  Chart->SetZoomed(true);
}

void TViewerForm::ShowNotice(const std::string& Text) {
  FNotice = Text;
  Chart->Invalidate();
}

std::string TViewerForm::SavePicture() {
  TBitmap picture;
  picture.SetSize(Chart->Width(), Chart->Height());
  // The flag is cleared on both paths, so overlays return even when Draw throws.
  FDrawingExport = true;
  try {
    Chart->Draw(&picture.Canvas(), {0, 0, Chart->Width(), Chart->Height()});
  } catch (...) {
    FDrawingExport = false;
    throw;
  }
  FDrawingExport = false;
  const std::vector<std::uint8_t> png = EncodePng(picture.Pixels());
  // An empty PNG is taken to mean the chart has zero area.
  if (png.empty()) throw Exception("the chart has no area to save");
  return SavePictureBeside(FDataPath, png);
}

void TViewerForm::KeyDown(const std::string& Key, TShiftState Shift) {
  TForm::KeyDown(Key, Shift);
  const bool ctrl = Shift.Contains(ssCtrl);
  // The help and a notice stay until the next key.
  const bool hadOverlay = FHelpShown || !FNotice.empty();
  FHelpShown = false;
  FNotice.clear();
  if (hadOverlay) Chart->Invalidate();
  if (Chart->SeriesCount() == 0 && !(ctrl && (Key == "q" || Key == "w"))) return;

  if (Key == "Left" || Key == "Right") {
    ScrollByKey(Key == "Right" ? 1 : -1, 0);
    StepDone();
  } else if (Key == "Up" || Key == "Down") {
    ScrollByKey(0, Key == "Up" ? 1 : -1);
    StepDone();
  } else if (Key == "plus" || Key == "minus") {
    ZoomByKey(Key == "plus" ? KeyZoomFactor : 1 / KeyZoomFactor);
    StepDone();
  } else if (Key == "BackSpace") {
    // Back answers nothing at the start of the history, and the chart is then left unchanged.
    if (std::optional<TChartView> view = FHistory.Back()) {
      RestoreView(*Chart, *view);
      // Back at the view of the data as loaded, nothing is zoomed any more.
      if (FHistory.Steps() == 0) Chart->UndoZoom();
    }
  } else if (Key == "Home") {
    // Recorded as a step, so BackSpace can return to the zoom that Home left.
    Chart->UndoZoom();
    for (int i = 0; i < Chart->Axes().Count(); ++i) Chart->Axes()[i]->SetAutomatic(true);
    StepDone();
  } else if (Key == "c" && !ctrl) {
    // Needs both a shown readout and a window host to copy anything.
    if (FReadout && Host()) Host()->SetClipboardText(ReadoutClipboardText(*FReadout));
  } else if (Key == "s" && ctrl && !FDataPath.empty()) {
    try {
      const std::string name = SavePicture();
      std::cout << name << std::endl;
      ShowNotice("Saved " + name);
    } catch (const std::exception& e) {
      std::cerr << "ruzedo: " << e.what() << "\n";
      ShowNotice(std::string("Not saved: ") + e.what());
    }
  } else if ((Key == "q" || Key == "w") && ctrl) {
    Close();
  } else if (Key == "F1" || Key == "question") {
    // The key toggles the help: when an overlay was up (and has just been cleared) the help stays
    // off, so a second F1 closes it.
    FHelpShown = !hadOverlay;
    Chart->Invalidate();
  }
}

void TViewerForm::DumpState(TJsonWriter& Json) {
  TForm::DumpState(Json);
  DumpChartState(Json, *Chart);
  Json.Key("data");
  Json.BeginObject();
  Json.Field("source", FSourceName);
  Json.Field("xName", FXName);
  Json.Field("xDateTime", FXDateTime);
  Json.Key("series");
  Json.BeginArray();
  for (std::size_t i = 0; i < FSeriesFacts.size(); ++i) {
    // A fact without a matching chart series is written with count 0.
    const RUzedoSeries* s = i < static_cast<std::size_t>(Chart->SeriesCount()) ? Chart->Series(int(i)) : nullptr;
    Json.BeginObject();
    Json.Field("name", FSeriesFacts[i].Name);
    Json.Field("count", s ? s->Count() : 0);
    Json.Field("gaps", static_cast<std::int64_t>(FSeriesFacts[i].Gaps));
    Json.EndObject();
  }
  Json.EndArray();
  Json.Key("warnings");
  Json.BeginArray();
  for (const std::string& w : FWarnings) Json.Value(w);
  Json.EndArray();
  Json.EndObject();
  Json.Key("readout");
  if (!FReadout) {
    Json.Null();
  } else {
    Json.BeginObject();
    Json.Field("series", FReadout->Series->TitleOrName());
    Json.Field("index", FReadout->Index);
    Json.Field("x", FReadout->X);
    Json.Field("y", FReadout->Y);
    Json.EndObject();
  }
}

}  // namespace rz
