// How an axis lays out its labels: angle, spacing, style, alignment. The axis publishes
// these as its Labels... properties; every change repaints the chart.
#pragma once

#include <functional>

#include "chart/attributes/ChangeNotifier.h"

namespace rz {

enum TAxisLabelStyle { talAuto, talNone, talValue, talMark, talText, talPointValue };
enum TAxisLabelAlign { alDefault, alOpposite, alCenter };
enum TAxisLabelsPosition { lpAtTick, lpBeforeTick, lpAfterTick, lpCenter };

class TAxisLabels : public TChangeNotifier {
 public:
  explicit TAxisLabels(std::function<void()> OnChangeEvent = {}) : TChangeNotifier(std::move(OnChangeEvent)) {}

  TAxisLabelAlign Align() const { return FAlign; }
  void SetAlign(TAxisLabelAlign v) { SetField(FAlign, v); }
  bool Alternate() const { return FAlternate; }
  void SetAlternate(bool v) { SetField(FAlternate, v); }
  int Angle() const { return FAngle; }
  void SetAngle(int v) { SetField(FAngle, v); }
  bool Behind() const { return FBehind; }
  void SetBehind(bool v) { SetField(FBehind, v); }
  bool GridIgnoresSize() const { return FGridIgnoresSize; }
  void SetGridIgnoresSize(bool v) { SetField(FGridIgnoresSize, v); }
  int Margin() const { return FMargin; }  // MarginToAxis: percent of the text height
  void SetMargin(int v) { SetField(FMargin, v); }
  bool OnAxis() const { return FOnAxis; }
  void SetOnAxis(bool v) { SetField(FOnAxis, v); }
  int Separation() const { return FSeparation; }
  void SetSeparation(int v) { SetField(FSeparation, v); }  // the axis checks the value
  int Size() const { return FSize; }
  void SetSize(int v) { SetField(FSize, v); }
  TAxisLabelStyle Style() const { return FStyle; }
  void SetStyle(TAxisLabelStyle v) { SetField(FStyle, v); }
  bool Exponent() const { return FExponent; }
  void SetExponent(bool v) { SetField(FExponent, v); }
  bool MultiLine() const { return FMultiLine; }
  void SetMultiLine(bool v) { SetField(FMultiLine, v); }
  bool RoundFirst() const { return FRoundFirst; }
  void SetRoundFirst(bool v) { SetField(FRoundFirst, v); }
  TAxisLabelsPosition Position() const { return FPosition; }
  void SetPosition(TAxisLabelsPosition v) { SetField(FPosition, v); }
  bool UseImages() const { return FUseImages; }
  void SetUseImages(bool v) { SetField(FUseImages, v); }

  // Measures of the current pass: the largest number of text lines of one label and the
  // tallest label picture.
  int IHeightFactor = 1;
  int IMaxImageHeight = 0;

 private:
  TAxisLabelAlign FAlign = alDefault;
  bool FAlternate = false;
  int FAngle = 0;
  bool FBehind = false;
  bool FGridIgnoresSize = false;
  int FMargin = 10;
  bool FOnAxis = true;
  int FSeparation = 10;
  int FSize = 0;
  TAxisLabelStyle FStyle = talAuto;
  bool FExponent = false;
  bool FMultiLine = false;
  bool FRoundFirst = true;
  TAxisLabelsPosition FPosition = lpAtTick;
  bool FUseImages = true;
};

}  // namespace rz
