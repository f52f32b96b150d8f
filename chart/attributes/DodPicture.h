// A picture a brush or font can be filled with. This chart never sets one; the canvas
// only needs to know whether one is there and what pixels it holds.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "chart/attributes/ChangeNotifier.h"
#include "platform/base/Types.h"

namespace rz {

// A plain 32-bit image, row by row, as the device stores pixels.
struct TDodImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;
  bool Empty() const { return Width <= 0 || Height <= 0; }
};

class TDodPicture : public TChangeNotifier {
 public:
  explicit TDodPicture(TNotifyEvent onChange = {}) : TChangeNotifier(std::move(onChange)) {}
  std::string_view ClassName() const override { return "TDodPicture"; }

  void Assign(const TDodPicture& S) {
    if (&S == this || FGraphic == S.FGraphic) return;
    FGraphic = S.FGraphic;
    Changed();
  }
  const std::shared_ptr<const TDodImage>& Graphic() const { return FGraphic; }
  void SetGraphic(std::shared_ptr<const TDodImage> g) {
    if (FGraphic == g) return;
    FGraphic = std::move(g);
    Changed();
  }
  bool HasGraphic() const { return FGraphic && !FGraphic->Empty(); }

 private:
  std::shared_ptr<const TDodImage> FGraphic;
};

}  // namespace rz
