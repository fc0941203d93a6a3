// The component reference: every registered component type with its fields (kind and default) and
// named methods, from the same Describe tables the scene loader reads, as Markdown. `vovo --describe`
// writes it to scenes/COMPONENTS.md; the same text every time for the same tables (types, methods and
// records sorted by name, fields in their table's order).
#pragma once

#include <string>

namespace vovo {

inline constexpr const char* kComponentReferenceFile = "scenes/COMPONENTS.md";
inline constexpr const char* kDescribeCommand = "build/dev/vovo --describe";

// Of the types RegisterTypes registers (registering them first).
std::string ComponentReference();

}  // namespace vovo
