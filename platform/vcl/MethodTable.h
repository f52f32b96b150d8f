// The methods a form offers to stored event bindings ("OnMouseMove = ChartMouseMove"),
// by name. Each entry holds the event's own std::function type; a binding whose event has
// another type does not fit and is refused by the form reader.
#pragma once

#include <any>
#include <map>
#include <string>

namespace rz {

class TMethodTable {
 public:
  template <typename F>
  void Add(const std::string& Name, F Method) {
    FMethods[Name] = std::move(Method);
  }
  const std::any* Find(const std::string& Name) const {
    auto it = FMethods.find(Name);
    return it == FMethods.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, std::any> FMethods;
};

}  // namespace rz
