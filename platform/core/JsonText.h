// JSON text from outside (a scene file, an input script), read strictly and within bounds: a size
// checked before anything is parsed, then a first pass without recursion that refuses nesting past
// a depth, a key given twice in one object (the tree would keep the last one silently), and more
// values or counted objects than the file's kind may hold; only then is the tree built. Running out
// of memory on the way is one more refusal, never an abort: the tree is built so that it can be
// taken apart without the allocations the JSON library's own destructor makes on a large tree.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {

struct JsonBounds {
    std::string Kind;  // "a scene file", in messages
    size_t MaxBytes = 0;
    size_t MaxValues = 0;  // every number, text, list and object counts one
    size_t MaxDepth = 512;
    bool RefuseTwice = true;  // a key given twice in one object
    // Objects that are entries of lists under one of these keys ("objects" and "children" in a
    // scene) are counted, CountedName ("objects") in messages, up to MaxCounted.
    std::vector<std::string> CountedLists;
    size_t MaxCounted = 0;
    std::string CountedName;
};

struct JsonProblem {
    std::string Text;               // what is wrong, and where
    std::vector<std::string> Path;  // where: keys, and "[i]" for list entries
    bool GivenTwice = false;        // the key at Path is given twice in one object
    bool OutOfMemory = false;
};

// The document, or false with the problem.
bool ReadJsonText(const std::string& text, const JsonBounds& bounds, nlohmann::json& doc,
                  JsonProblem& problem);

// Empties a document leaf first, so that dropping it allocates nothing: for a tree built when memory
// has run out.
void DismantleJson(nlohmann::json& doc) noexcept;

// Empty when the file at path is no larger than bounds.MaxBytes (or is not there: reading it says
// why); else why it is not read. Checked before the file is read.
std::string TooLargeToRead(const std::string& path, const JsonBounds& bounds);

// "33554432 bytes (32 MB)".
std::string ByteSize(size_t bytes);

}  // namespace platform
