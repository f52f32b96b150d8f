// The chart class a form stores ("RUzedo"). It adds nothing to TCustomChart but its name
// and its place in the form reader's class registry.
#pragma once

#include "chart/core/CustomChart.h"

namespace rz {

class RUzedo : public TCustomChart {
 public:
  explicit RUzedo(TComponent* AOwner) : TCustomChart(AOwner) {}
  std::string_view ClassName() const override { return "RUzedo"; }
};

// Registers "RUzedo" with the form reader. Call once before the first form is read
// (series kinds register their own classes).
void RegisterChartClasses();

}  // namespace rz
