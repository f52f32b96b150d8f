// The text boxes an axis owns: the labels format and the axis title. Only what the
// axis needs for measuring lives here (font, visibility, transparency, frame and shadow);
// the drawing of label and title boxes belongs to the axis drawing code.
#pragma once

#include <memory>
#include <string>

#include "chart/attributes/ChangeNotifier.h"
#include "chart/attributes/DodPen.h"
#include "chart/attributes/DodShadow.h"

namespace rz {

class TDodFont;
class TFormValue;

class TAxisTextShape : public TChangeNotifier {
 public:
  explicit TAxisTextShape(std::function<void()> OnChangeEvent = {});
  ~TAxisTextShape() override;

  // "Font.*", "Frame.*", "Shadow.*", "Visible", "Transparent".
  bool ReadProperty(const std::string& Path, const TFormValue& Value) override;

  TDodFont& Font() const { return *FFont; }
  TDodPen& Frame() const { return *FFrame; }
  TDodShadow& Shadow() const { return *FShadow; }

  bool Visible() const { return FVisible; }
  void SetVisible(bool v) { SetField(FVisible, v); }
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool v) { SetField(FTransparent, v); }
  // The fill of an opaque box.
  TColor Color() const { return FColor; }
  void SetColor(TColor v) { SetField(FColor, v); }

  // Room a non-transparent box adds around its text: twice the visible frame width plus
  // the shadow's displacement.
  int FrameAndShadowSize() const;

 protected:
  std::unique_ptr<TDodFont> FFont;
  std::unique_ptr<TDodPen> FFrame;
  std::unique_ptr<TDodShadow> FShadow;
  bool FVisible = true;
  bool FTransparent = false;
  TColor FColor = clWhite;
};

// The labels' text box: transparent.
class TAxisLabelsFormat : public TAxisTextShape {
 public:
  explicit TAxisLabelsFormat(std::function<void()> OnChangeEvent = {});
};

enum TAxisTitlePosition { tpStart, tpCenter, tpEnd };

// The axis title: a caption drawn beside the labels; empty captions take no room.
class RUzedoAxisTitle : public TAxisTextShape {
 public:
  RUzedoAxisTitle(std::function<void()> OnChangeEvent, int ADefaultAngle);
  // "Caption" (or "Text"), "Angle", "Position", then the box's settings.
  bool ReadProperty(const std::string& Path, const TFormValue& Value) override;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& v) { SetField(FCaption, v); }
  int Angle() const { return FAngle; }
  void SetAngle(int v) { SetField(FAngle, v); }
  TAxisTitlePosition Position() const { return FPosition; }
  void SetPosition(TAxisTitlePosition v) { SetField(FPosition, v); }

  // Where the last picture wrote the title (empty: not written), for hit tests.
  TRect IBounds;

 private:
  std::string FCaption;
  int FAngle = 0;
  TAxisTitlePosition FPosition = tpCenter;
};

}  // namespace rz
