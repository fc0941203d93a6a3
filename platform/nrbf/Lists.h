// The runtime's generic list, List`1: its type names and how its item array grows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::nrbf {

// The runtime's list of strings (127 bytes, so its length prefix is one byte).
inline constexpr std::string_view kStringListType =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
inline constexpr std::string_view kStringType = "System.String";

// The runtime's list of a record type from the named library.
std::string ListTypeName(std::string_view elementClass, std::string_view library);
// The element type that a list type names: the text between "[[" and the first comma after it;
// empty when the name is no List`1.
std::string_view ListElementType(std::string_view listType);
// The item array's length after `count` additions: 0, then 4, 8, 16 and so on.
int32_t ListCapacity(size_t count);

}  // namespace platform::nrbf
