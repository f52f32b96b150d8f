/*
 * Implements the owned child list: bounds-checked access, appending, deleting by index and
 * clearing. Each change calls the owner's callback once.
 */
#include "chart/shapes/DodShapes.h"

#include "chart/shapes/DodCustomShape.h"
#include "platform/base/Exception.h"

namespace rz {

TDodShapes::TDodShapes(std::function<void()> OnChange) : FOnChange(std::move(OnChange)) {}

TDodShapes::~TDodShapes() = default;

TDodShape& TDodShapes::operator[](int Index) const {
  if (Index < 0 || Index >= Count()) throw EArgumentOutOfRangeException();
  return *FItems[size_t(Index)];
}

TDodShape& TDodShapes::Add(std::unique_ptr<TDodShape> Shape) {
  FItems.push_back(std::move(Shape));
  Changed();
  return *FItems.back();
}

void TDodShapes::Delete(int Index) {
  if (Index < 0 || Index >= Count()) throw EArgumentOutOfRangeException();
  FItems.erase(FItems.begin() + Index);
  Changed();
}

// An already empty list returns without calling the callback, so clearing it again causes no
// further repaint.
void TDodShapes::Clear() {
  if (FItems.empty()) return;
  FItems.clear();
  Changed();
}

}  // namespace rz
