// The MS-NRBF writer. It keeps the shape that the runtime's binary serializer gives the same objects,
// so that serializer reads our files and our files compare byte for byte with its own:
//   - header (root id 1, header id -1, version 1.0), then one library record;
//   - the root's class record, then every referenced object breadth first, in the order its
//     reference was written; strings inline where first met, value-type objects (enumerations)
//     inline with negative ids;
//   - full class metadata for the first object of a class, ClassWithId after it;
//   - null array slots as ObjectNull, ObjectNullMultiple256 (2-255) or ObjectNullMultiple (256+);
//   - ids from one counter, advanced at every look-up of a referenceable thing, as the serializer does.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/nrbf/Document.h"

namespace platform::nrbf {

// Class members and class arrays are written as types of the one library named here.
std::vector<uint8_t> Write(const Document& doc, std::string_view libraryName);

}  // namespace platform::nrbf
