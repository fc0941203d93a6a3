// The MS-NRBF reader. It takes every file as hostile:
//   - every length and count is checked against the bytes left before anything is allocated for it;
//   - nested objects are read with an explicit stack (at most kMaxDepth deep), never by recursion;
//   - references are resolved after MessageEnd, so they may point forward or back;
//   - each refusal names the byte offset and the reason.
// It accepts what the runtime's serializer writes and the variants it reads back the same way:
// any ids (negative ones on inline value types too), libraries between records, ClassWithId for any
// earlier class record, repeated full class records, nested records in place or by reference, null
// runs in array slots, arrays shared by several objects.
// It refuses: a major version other than 1, a missing MessageEnd, bytes after MessageEnd (which the
// serializer ignores; a record's file holds the record and nothing else), a root id that names no
// object,
// class records without member types, arrays of primitives, unknown record types, invalid UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/nrbf/Document.h"

namespace platform::nrbf {

inline constexpr size_t kMaxDepth = 64;

// The document views `bytes`: keep them alive while it is used.
std::optional<Document> Read(std::span<const uint8_t> bytes, std::string* error = nullptr);

}  // namespace platform::nrbf
