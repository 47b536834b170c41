#include "engine/ui/UiComponent.h"

#include <typeinfo>
#include <unordered_map>

namespace engine {

UiComponent* UiComponent::from(Component* c) {
  if (!c) return nullptr;
  // Keyed by the class's type_info address; a class seen twice under two addresses only costs
  // a second entry.
  static std::unordered_map<const void*, bool> isUi;
  const void* key = &typeid(*c);
  auto it = isUi.find(key);
  if (it == isUi.end()) it = isUi.emplace(key, dynamic_cast<UiComponent*>(c) != nullptr).first;
  // Component is a plain (non-virtual) base of UiComponent, so the downcast is a static one.
  return it->second ? static_cast<UiComponent*>(c) : nullptr;
}

}  // namespace engine
