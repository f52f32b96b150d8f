// The pens an axis draws with: its line, its tick marks and its grid. Each starts with
// the look a new axis has, so that measuring (line and tick sizes) works before any
// drawing code touches them.
#pragma once

#include "chart/attributes/DodPen.h"

namespace rz {

enum TAxisLineMode { lmLine, lmCylinder, lmRectangle };

// The axis line: 2 pixels wide with flat ends.
class RUzedoAxisPen : public TDodPen {
 public:
  explicit RUzedoAxisPen(std::function<void()> OnChangeEvent = {});

  // A 3D bar instead of a line (cylinder, rectangle); 2D charts draw lines.
  TAxisLineMode LineMode() const { return FLineMode; }
  void SetLineMode(TAxisLineMode v) { SetField(FLineMode, v); }

 private:
  TAxisLineMode FLineMode = lmLine;
};

// Tick marks: grey pens that also carry their length (owned by the axis, which stores
// TickLength, TickInnerLength and MinorTickLength next to them).
class TTicks : public TDodPen {
 public:
  explicit TTicks(std::function<void()> OnChangeEvent = {});
};

// Grid lines: silver, 1 pixel; where and how often they are drawn.
class TAxisGridPen : public TDodPen {
 public:
  explicit TAxisGridPen(std::function<void()> OnChangeEvent = {});

  bool Centered() const { return FCentered; }
  void SetCentered(bool v) { SetField(FCentered, v); }
  bool DrawAlways() const { return FDrawAlways; }
  void SetDrawAlways(bool v) { SetField(FDrawAlways, v); }
  int DrawEvery() const { return FDrawEvery; }
  void SetDrawEvery(int v) { SetField(FDrawEvery, v); }
  double Z() const { return FZ; }
  void SetZ(double v) { SetField(FZ, v); }

 private:
  bool FCentered = false;
  bool FDrawAlways = false;
  int FDrawEvery = 1;
  double FZ = 0;
};

}  // namespace rz
