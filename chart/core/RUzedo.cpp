#include "chart/core/RUzedo.h"

#include "platform/vcl/ComponentRegistry.h"

namespace rz {

void RegisterChartClasses() { RegisterComponentClass<RUzedo>("RUzedo"); }

}  // namespace rz
