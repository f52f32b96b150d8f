#include "chart/axis/AxisPens.h"

namespace rz {

RUzedoAxisPen::RUzedoAxisPen(std::function<void()> OnChangeEvent) : TDodPen(std::move(OnChangeEvent)) {
  FWidth = 2;
  DefaultWidth = 2;
  FEndStyle = esFlat;
  DefaultEnd = esFlat;
}

TTicks::TTicks(std::function<void()> OnChangeEvent) : TDodPen(std::move(OnChangeEvent)) {
  FColor = clGray;
  DefaultColor = clGray;
}

TAxisGridPen::TAxisGridPen(std::function<void()> OnChangeEvent) : TDodPen(std::move(OnChangeEvent)) {
  FColor = clSilver;
  DefaultColor = clSilver;
}

}  // namespace rz
