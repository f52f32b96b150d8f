#include "chart/canvas/CanvasClassList.h"

#include <algorithm>

#include "chart/canvas/DodCanvas3D.h"

namespace rz {

std::vector<TCanvasClass>& CanvasClassList() {
  // Filled on first use rather than by a static registrar, which a static library
  // could leave out of the program.
  static std::vector<TCanvasClass> list{TDodCanvas3D::StaticClass()};
  return list;
}

void RegisterCanvasClass(TCanvasClass AClass) {
  auto& l = CanvasClassList();
  if (AClass && std::find(l.begin(), l.end(), AClass) == l.end()) l.push_back(AClass);
}

void UnregisterCanvasClass(TCanvasClass AClass) {
  auto& l = CanvasClassList();
  l.erase(std::remove(l.begin(), l.end(), AClass), l.end());
}

TCanvasClass FindCanvasClass(std::string_view Name) {
  for (TCanvasClass c : CanvasClassList())
    if (c->Name == Name) return c;
  return nullptr;
}

}  // namespace rz
