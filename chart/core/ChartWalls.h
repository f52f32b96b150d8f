// The walls of the chart: the back wall behind the series (a frame around the chart
// rectangle in 2D) and, for 3D views, the left, bottom and right walls.
#pragma once

#include <functional>
#include <memory>

#include "chart/attributes/ChangeNotifier.h"
#include "chart/attributes/DodBrush.h"
#include "chart/attributes/DodPen.h"
#include "chart/attributes/DodShadow.h"

namespace rz {

class RUzedoWall : public TChangeNotifier {
 public:
  RUzedoWall(std::function<void()> OnChange, TColor AColor);
  ~RUzedoWall() override;

  TDodBrush& Brush() const { return *FBrush; }
  TDodPen& Pen() const { return *FPen; }  // the frame
  TDodShadow& Shadow() const { return *FShadow; }
  TDodEmboss& Emboss() const { return *FEmboss; }
  TColor Color() const { return FColor; }
  void SetColor(TColor v) { SetField(FColor, v); }
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool v) { SetField(FTransparent, v); }
  int Transparency() const { return FTransparency; }  // 0..100
  void SetTransparency(int v) { SetField(FTransparency, v); }
  int Size() const { return FSize; }
  void SetSize(int v) { SetField(FSize, v); }
  bool Visible() const { return FVisible; }
  void SetVisible(bool v) { SetField(FVisible, v); }

 protected:
  std::unique_ptr<TDodBrush> FBrush;
  std::unique_ptr<TDodPen> FPen;
  std::unique_ptr<TDodShadow> FShadow;
  std::unique_ptr<TDodEmboss> FEmboss;
  TColor FColor;
  bool FTransparent = false;
  int FTransparency = 0;
  int FSize = 0;
  bool FVisible = true;
};

// The back wall: silver, transparent, spanning Start..End percent of the chart height.
class RUzedoBackWall : public RUzedoWall {
 public:
  explicit RUzedoBackWall(std::function<void()> OnChange);
  double Start() const { return FStart; }
  void SetStart(double v) { SetField(FStart, v); }
  double End() const { return FEnd; }
  void SetEnd(double v) { SetField(FEnd, v); }

 private:
  double FStart = 0;
  double FEnd = 100;
};

class RUzedoWalls {
 public:
  explicit RUzedoWalls(std::function<void()> OnChange);
  ~RUzedoWalls();

  RUzedoBackWall& Back() const { return *FBack; }
  RUzedoWall& Left() const { return *FLeft; }
  RUzedoWall& Bottom() const { return *FBottom; }
  // Created on first read.
  RUzedoWall& Right();
  bool HasRight() const { return FRight != nullptr; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool v);

 private:
  std::function<void()> FOnChange;
  std::unique_ptr<RUzedoBackWall> FBack;
  std::unique_ptr<RUzedoWall> FLeft;
  std::unique_ptr<RUzedoWall> FBottom;
  std::unique_ptr<RUzedoWall> FRight;
  bool FVisible = true;
};

}  // namespace rz
