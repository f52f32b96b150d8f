// The child shapes of a box: an owned, ordered list whose changes repaint the box.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace rz {

class TDodShape;

class TDodShapes {
 public:
  explicit TDodShapes(std::function<void()> OnChange = {});
  ~TDodShapes();
  TDodShapes(const TDodShapes&) = delete;
  TDodShapes& operator=(const TDodShapes&) = delete;

  int Count() const { return int(FItems.size()); }
  bool Empty() const { return FItems.empty(); }
  // Throws EArgumentOutOfRangeException for an index outside the list.
  TDodShape& operator[](int Index) const;
  // Takes the shape and answers it.
  TDodShape& Add(std::unique_ptr<TDodShape> Shape);
  void Delete(int Index);
  void Clear();

 private:
  void Changed() {
    if (FOnChange) FOnChange();
  }
  std::function<void()> FOnChange;
  std::vector<std::unique_ptr<TDodShape>> FItems;
};

}  // namespace rz
