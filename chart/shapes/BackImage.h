// The background picture of a shape. This chart never sets one; the shape only needs
// to know whether a graphic is there. Image filters belong to the chart extras, so a
// picture has none here; FilterCount is the hook the blend step asks.
#pragma once

#include "chart/attributes/DodPicture.h"

namespace rz {

class TBackImage : public TDodPicture {
 public:
  using TDodPicture::TDodPicture;
  std::string_view ClassName() const override { return "TBackImage"; }
  int FilterCount() const { return 0; }
};

}  // namespace rz
