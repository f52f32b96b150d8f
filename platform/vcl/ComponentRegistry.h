// The classes the form reader can create, by the class name a stored object names.
// Registration is explicit (a library's registration function, called before the first
// form is read), not through static initialisers, which a static library may drop.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace rz {

class TComponent;

// Creates an instance owned by Owner; the constructor runs completely.
using TComponentFactory = std::function<TComponent*(TComponent* Owner)>;

// Registering a name again replaces the factory.
void RegisterComponentClass(const std::string& ClassName, TComponentFactory Factory);
template <typename T>
void RegisterComponentClass(const std::string& ClassName) {
  RegisterComponentClass(ClassName, [](TComponent* Owner) -> TComponent* { return new T(Owner); });
}
// Null when no class of that name (exact spelling) is registered.
const TComponentFactory* FindComponentClass(std::string_view ClassName);

}  // namespace rz
