// Many separate segments drawn with the selected pen, each covering exactly the pixels
// that MoveTo(a) and LineTo(b) would paint for it on its own: a line series draws its
// points this way, a million a picture.
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/base/Types.h"
#include "platform/device/DeviceContext.h"
#include "platform/device/Raster.h"

namespace rz {

class TSegmentBatch {
 public:
  explicit TSegmentBatch(TDeviceContext& dc) : FDc(dc) {}
  ~TSegmentBatch() { Flush(); }
  TSegmentBatch(const TSegmentBatch&) = delete;
  TSegmentBatch& operator=(const TSegmentBatch&) = delete;

  // Draws the segment a-b without its end pixel b; its pixels may be held back until
  // Flush. The pen, clip and raster operation in effect are those of the device when
  // the first segment after a Flush arrives.
  void Add(TPoint a, TPoint b) {
    if (FMode == TMode::Unarmed) Arm();
    if (FMode == TMode::Column && a.X == b.X) {
      AddColumn(a, b);
    } else {
      AddOther(a, b);
    }
  }
  // Whether the pen in effect takes the direct path (see DirectPen). With no segment
  // since the last Flush, the batch takes the device's pen, clip and raster operation
  // now, as the next segment would.
  bool Direct() {
    if (FMode == TMode::Unarmed) Arm();
    return FMode == TMode::Column;
  }
  // The pixels Lo..Hi of column X, as vertical segments there that cover exactly those
  // pixels would paint them; it does not count as a segment for the device's position.
  // Only while Direct.
  void AddColumnPixels(int X, int Lo, int Hi) { Merge(X, Lo, Hi); }
  // Writes what is held back and leaves the device as drawing the last segment on its
  // own would (current position at its end). Call it before anything else draws and
  // whenever the pen, clip or raster operation changes.
  void Flush();
  // Whether the pen in effect takes the direct path: cosmetic (one pixel), solid, opaque
  // and in copy mode. Those lines are the same whatever order they are painted in and
  // however often a pixel is painted, so pixels of one colour can be written as runs.
  // Any other pen draws every segment through the device as it stands.
  static bool DirectPen(const TDeviceContext& dc);
  // Whether every pixel the pen paints takes the same opaque colour in copy mode
  // (solid, any width): the picture is then the union of the segments' pixels, and a
  // segment drawn again since the batch took the pen adds nothing, so it is left out.
  static bool UnionPen(const TDeviceContext& dc);

 private:
  enum class TMode { Unarmed, Exact, Column };
  void Arm();
  // A vertical segment: the pixels from a to b in column a.X, b excluded. Touching or
  // overlapping spans of one column join into one run.
  void AddColumn(TPoint a, TPoint b) {
    const int lo = b.Y > a.Y ? a.Y : b.Y + 1, hi = b.Y > a.Y ? b.Y - 1 : a.Y;
    Remember(a, b);
    if (lo <= hi) Merge(a.X, lo, hi);
  }
  void Merge(int X, int Lo, int Hi) {
    if (FRun && X == FRunX && Lo <= FRunHi + 1 && Hi >= FRunLo - 1) {
      if (Lo < FRunLo) FRunLo = Lo;
      if (Hi > FRunHi) FRunHi = Hi;
    } else {
      if (FRun) WriteRun();
      FRun = true;
      FRunX = X;
      FRunLo = Lo;
      FRunHi = Hi;
    }
  }
  void AddOther(TPoint a, TPoint b);
  // The pixels of a-b (b left out) in the pen's colour, both ends inside the box and no
  // clip region.
  void WalkInside(TPoint a, TPoint b);
  void WriteRun();
  void Remember(TPoint a, TPoint b) {
    FLast = b;
    const long long dx = (long long)b.X - a.X, dy = (long long)b.Y - a.Y;
    FLastLength = std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
    FAny = true;
  }

  // Whether a segment from a to b went through the device since the batch took the
  // pen; remembers it when not. A small table indexed by a hash of the ends: a segment
  // that falls on an occupied slot is drawn again, which is harmless.
  bool DrawnBefore(TPoint a, TPoint b);

  TDeviceContext& FDc;
  TMode FMode = TMode::Unarmed;
  bool FUnion = false;
  struct TSlot {
    TPoint A, B;
    bool Used = false;
  };
  std::vector<TSlot> FDrawn;
  std::optional<TRasterTarget> FTarget;
  TDeviceColor FColor;
  bool FRun = false;
  int FRunX = 0, FRunLo = 0, FRunHi = 0;
  bool FAny = false;
  TPoint FLast{};
  long long FLastLength = 0;
};

}  // namespace rz
