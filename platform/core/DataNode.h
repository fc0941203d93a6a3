// DataNode: a read-only view into one value of a scene file, and LoadContext, which names the place
// being read (file, object path, key) in every error the loader gives.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Object;
class World;

class SceneError : public std::runtime_error {
public:
    explicit SceneError(const std::string& what) : std::runtime_error(what) {}
};

class DataNode {
public:
    DataNode() = default;
    explicit DataNode(const nlohmann::json* json) : json_(json) {}

    bool Valid() const { return json_ != nullptr; }
    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsInteger() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;
    const char* KindName() const;  // "string", "number", ... for error messages

    bool AsBool() const;
    int64_t AsInt() const;
    double AsDouble() const;
    const std::string& AsString() const;

    size_t Size() const;
    DataNode operator[](size_t index) const;
    // The member of an object, or an invalid node when there is none.
    DataNode Get(std::string_view key) const;
    std::vector<std::string> Keys() const;
    std::string Dump() const;
    const nlohmann::json* Raw() const { return json_; }

private:
    const nlohmann::json* json_ = nullptr;
};

class LoadContext {
public:
    std::string File;
    std::string ObjectPath;
    World* TargetWorld = nullptr;
    // Finds an object of the scene being loaded by its path from the root.
    std::function<Object*(std::string_view path)> ResolveObject;

    [[noreturn]] void Fail(std::string_view message) const;
    std::string Where() const;

    // Pushes one key (a field name or "[3]") for the duration of a scope.
    class Key {
    public:
        Key(LoadContext& ctx, std::string key) : ctx_(ctx) { ctx_.keys_.push_back(std::move(key)); }
        ~Key() { ctx_.keys_.pop_back(); }
        Key(const Key&) = delete;
        Key& operator=(const Key&) = delete;

    private:
        LoadContext& ctx_;
    };

private:
    std::vector<std::string> keys_;
};

// No number a scene holds in a float (positions, sizes, radii, speeds) lies beyond this: the world is
// far smaller, and larger or non-finite values would stall the physics and the navigation.
inline constexpr double kMaxSceneNumber = 1e6;

// Readers of the plain value kinds; each fails through the context with the expected kind; numbers
// read as floats must be finite and within kMaxSceneNumber.
bool ReadBool(const DataNode& n, LoadContext& ctx);
int64_t ReadInt(const DataNode& n, LoadContext& ctx);
double ReadNumber(const DataNode& n, LoadContext& ctx);
std::string ReadString(const DataNode& n, LoadContext& ctx);
Vec2 ReadVec2(const DataNode& n, LoadContext& ctx);
Vec3 ReadVec3(const DataNode& n, LoadContext& ctx);
Vec4 ReadVec4(const DataNode& n, LoadContext& ctx);
Color ReadColor(const DataNode& n, LoadContext& ctx);    // [r, g, b] or [r, g, b, a]
Quat ReadRotation(const DataNode& n, LoadContext& ctx);  // Euler degrees [x, y, z]
// {"ref": "Path/From/Root", "component": "Type"}: the object, and the component type name or "".
Object* ReadObjectRef(const DataNode& n, LoadContext& ctx, std::string* componentType);

}  // namespace platform
