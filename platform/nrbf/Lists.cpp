/*
 * Builds and picks apart List`1 type names and computes the length of a list's item array.
 */
#include "platform/nrbf/Lists.h"

#include <bit>

namespace platform::nrbf {

namespace {
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
}

std::string ListTypeName(std::string_view elementClass, std::string_view library) {
    std::string name;
    name.reserve(kListPrefix.size() + elementClass.size() + library.size() + 4);
    name.append(kListPrefix).append(elementClass).append(", ").append(library).append("]]");
    return name;
}

std::string_view ListElementType(std::string_view listType) {
    if (!listType.starts_with(kListPrefix)) return {};
    std::string_view rest = listType.substr(kListPrefix.size());
    size_t comma = rest.find(',');
    if (comma == std::string_view::npos) return {};
    return rest.substr(0, comma);
}

int32_t ListCapacity(size_t count) {
    if (count == 0) return 0;
    if (count <= 4) return 4;
    // Rounds up to a power of two: 5 gives 8, 8 stays 8, 9 gives 16. The count must not pass 2^30,
    // or the result does not fit an int32_t.
    return static_cast<int32_t>(std::bit_ceil(count));
}

}  // namespace platform::nrbf
