// Panels: a plain rectangle with raised or lowered bevels and a centred caption. A chart
// derives from TCustomPanel and overrides Paint, mouse handling, Resize and Loaded.
#pragma once

#include "platform/vcl/CustomControl.h"

namespace rz {

enum TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };

class TCustomPanel : public TCustomControl {
 public:
  explicit TCustomPanel(TComponent* AOwner);
  std::string_view ClassName() const override { return "TCustomPanel"; }

  TPanelBevel BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TPanelBevel Value);
  TPanelBevel BevelInner() const { return FBevelInner; }
  void SetBevelInner(TPanelBevel Value);
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int Value);  // at least 1
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int Value);  // at least 0

  bool ReadProperty(const std::string& Path, const TFormValue& Value) override;

 protected:
  void Paint() override;

 private:
  TPanelBevel FBevelOuter = bvRaised;
  TPanelBevel FBevelInner = bvNone;
  int FBevelWidth = 1;
  int FBorderWidth = 0;
};

// The panel as a form may store it.
class TPanel : public TCustomPanel {
 public:
  using TCustomPanel::TCustomPanel;
  std::string_view ClassName() const override { return "TPanel"; }
};

}  // namespace rz
