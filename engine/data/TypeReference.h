// engine/data/TypeReference.h — the class reference for level authors, written from the type
// registry itself so it can never drift from the code: every component type and record with its
// base, its fields (name and kind, as templates set them) and the methods bound calls, scheduled
// calls and scripts may name (with the argument each takes), then every enum with its values.
// `scrubin --types` prints it.
// Dependencies: TypeRegistry.
#pragma once

#include <ostream>

namespace engine {

class TypeRegistry;

// Types sorted by name; "SceneObject" (the object's own methods) and "Component" (inherited by
// every component) come first.
void writeTypeReference(const TypeRegistry& registry, std::ostream& out);

}  // namespace engine
