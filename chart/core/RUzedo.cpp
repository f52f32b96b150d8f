#include "chart/core/RUzedo.h"

#include "chart/legend/ChartLegend.h"
#include "chart/titles/ChartTitle.h"
#include "platform/vcl/ComponentRegistry.h"

namespace rz {

void RegisterChartClasses() {
  RegisterComponentClass<RUzedo>("RUzedo");
  // Charts read from forms draw their titles with the real title class.
  RegisterChartTitles();
  RegisterChartLegend();
}

}  // namespace rz
