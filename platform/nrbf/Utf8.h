// The UTF-8 check that every string of a stream passes: no overlong forms, no surrogates, nothing
// past U+10FFFF.
#pragma once

#include <string_view>

namespace platform::nrbf {

bool ValidUtf8(std::string_view s);

}  // namespace platform::nrbf
