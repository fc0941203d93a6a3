/*
 * Turns JSON values into checked engine values. A DataNode only borrows a JSON value, so the
 * document must outlive the node and any reference AsString gives. The Read functions test the
 * kind before they convert; a mismatch ends in LoadContext::Fail, which throws a SceneError. Its
 * text starts with the place being read, built from the file, the object path and the keys pushed
 * at that moment, so callers hold a LoadContext::Key while they read a field.
 */
#include "platform/core/DataNode.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace platform {

using nlohmann::json;

bool DataNode::IsNull() const {
    return json_ && json_->is_null();
}
bool DataNode::IsBool() const {
    return json_ && json_->is_boolean();
}
bool DataNode::IsNumber() const {
    return json_ && json_->is_number();
}
// True for signed and unsigned whole numbers; 3.0 is stored as a float, so ReadInt refuses it.
bool DataNode::IsInteger() const {
    return json_ && json_->is_number_integer();
}
bool DataNode::IsString() const {
    return json_ && json_->is_string();
}
bool DataNode::IsArray() const {
    return json_ && json_->is_array();
}
bool DataNode::IsObject() const {
    return json_ && json_->is_object();
}

const char* DataNode::KindName() const {
    if (!json_) return "nothing";
    switch (json_->type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a boolean";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return "a number";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        default:
            return "an unsupported value";
    }
}

// The As methods and operator[] dereference json_ without a test, so the caller checks the kind
// first, as the Read functions do.
bool DataNode::AsBool() const {
    return json_->get<bool>();
}
int64_t DataNode::AsInt() const {
    return json_->get<int64_t>();
}
double DataNode::AsDouble() const {
    return json_->get<double>();
}
const std::string& DataNode::AsString() const {
    return json_->get_ref<const std::string&>();
}
size_t DataNode::Size() const {
    // The library reports size 1 for a string or a number; here such values count as 0.
    return json_ && (json_->is_array() || json_->is_object()) ? json_->size() : 0;
}
DataNode DataNode::operator[](size_t index) const {
    return DataNode(&(*json_)[index]);
}

// A key that holds null gives a valid node with IsNull() true, while an absent key gives an
// invalid one. ReadObjectRef uses this to tell an omitted component from a wrong one.
DataNode DataNode::Get(std::string_view key) const {
    if (!json_ || !json_->is_object()) return DataNode();
    auto it = json_->find(key);
    return it == json_->end() ? DataNode() : DataNode(&*it);
}

std::vector<std::string> DataNode::Keys() const {
    std::vector<std::string> keys;
    if (json_ && json_->is_object())
        for (auto it = json_->begin(); it != json_->end(); ++it)
            keys.push_back(it.key());
    return keys;
}

std::string DataNode::Dump() const {
    return json_ ? json_->dump() : "<none>";
}

std::string LoadContext::Where() const {
    std::string w = File.empty() ? "<scene>" : File;
    if (!ObjectPath.empty()) w += ": object \"" + ObjectPath + "\"";
    if (!keys_.empty()) {
        w += ": key \"";
        for (size_t i = 0; i < keys_.size(); ++i) {
            // An index is joined without a dot: the keys points, [3], x read as points[3].x.
            if (i > 0 && keys_[i][0] != '[') w += '.';
            w += keys_[i];
        }
        w += "\"";
    }
    return w;
}

void LoadContext::Fail(std::string_view message) const {
    throw SceneError(Where() + ": " + std::string(message));
}

bool ReadBool(const DataNode& n, LoadContext& ctx) {
    if (!n.IsBool()) ctx.Fail(std::string("expected true or false, found ") + n.KindName());
    return n.AsBool();
}

int64_t ReadInt(const DataNode& n, LoadContext& ctx) {
    if (!n.IsInteger()) ctx.Fail(std::string("expected a whole number, found ") + n.KindName());
    return n.AsInt();
}

double ReadNumber(const DataNode& n, LoadContext& ctx) {
    if (!n.IsNumber()) ctx.Fail(std::string("expected a number, found ") + n.KindName());
    double d = n.AsDouble();
    // Both bounds are accepted, so 1e6 passes and 1000001 fails. NaN needs the separate test
    // because it never compares greater.
    if (!std::isfinite(d) || std::abs(d) > kMaxSceneNumber)
        ctx.Fail("the number " + n.Dump() + " is outside -1e6 to 1e6");
    return d;
}

std::string ReadString(const DataNode& n, LoadContext& ctx) {
    if (!n.IsString()) ctx.Fail(std::string("expected a string, found ") + n.KindName());
    return n.AsString();
}

namespace {
// out needs room for maxCount floats. The size is checked before the first write, and with fewer
// entries than maxCount the rest of out keeps its earlier values.
void ReadFloats(const DataNode& n, LoadContext& ctx, float* out, size_t minCount, size_t maxCount) {
    if (!n.IsArray() || n.Size() < minCount || n.Size() > maxCount) {
        ctx.Fail("expected an array of " + std::to_string(minCount) +
                 (maxCount != minCount ? " or " + std::to_string(maxCount) : std::string()) +
                 " numbers, found " +
                 (n.IsArray() ? std::to_string(n.Size()) + " entries" : std::string(n.KindName())));
    }
    for (size_t i = 0; i < n.Size(); ++i) {
        DataNode e = n[i];
        if (!e.IsNumber()) ctx.Fail("entry " + std::to_string(i) + " is " + e.KindName() + ", not a number");
        double d = e.AsDouble();
        if (!std::isfinite(d) || std::abs(d) > kMaxSceneNumber)
            ctx.Fail("entry " + std::to_string(i) + " (" + e.Dump() + ") is outside -1e6 to 1e6");
        out[i] = static_cast<float>(d);
    }
}
}  // namespace

Vec2 ReadVec2(const DataNode& n, LoadContext& ctx) {
    float v[2];
    ReadFloats(n, ctx, v, 2, 2);
    return {v[0], v[1]};
}

Vec3 ReadVec3(const DataNode& n, LoadContext& ctx) {
    float v[3];
    ReadFloats(n, ctx, v, 3, 3);
    return {v[0], v[1], v[2]};
}

Vec4 ReadVec4(const DataNode& n, LoadContext& ctx) {
    float v[4];
    ReadFloats(n, ctx, v, 4, 4);
    return {v[0], v[1], v[2], v[3]};
}

Color ReadColor(const DataNode& n, LoadContext& ctx) {
    // Alpha stays at 1 when three entries are given: [0.2, 0.4, 0.6] becomes (0.2, 0.4, 0.6, 1).
    float v[4] = {1, 1, 1, 1};
    ReadFloats(n, ctx, v, 3, 4);
    return {v[0], v[1], v[2], v[3]};
}

Quat ReadRotation(const DataNode& n, LoadContext& ctx) {
    return math::Euler(ReadVec3(n, ctx));
}

// Null means no object and returns before *componentType is written. Otherwise the path is
// resolved at once, so the target must already be findable through ctx.ResolveObject.
Object* ReadObjectRef(const DataNode& n, LoadContext& ctx, std::string* componentType) {
    if (n.IsNull()) return nullptr;
    if (!n.IsObject())
        ctx.Fail(std::string("expected a reference {\"ref\": \"Path\"}, found ") + n.KindName());
    // Unknown keys are refused, so a misspelt "component" raises an error instead of being dropped
    // silently.
    for (const std::string& key : n.Keys())
        if (key != "ref" && key != "component") ctx.Fail("unknown key \"" + key + "\" in a reference");
    DataNode path = n.Get("ref");
    if (!path.IsString()) ctx.Fail("a reference needs \"ref\": \"Path/From/Root\"");
    DataNode comp = n.Get("component");
    if (comp.Valid() && !comp.IsString()) ctx.Fail("\"component\" of a reference must be a type name");
    if (componentType) *componentType = comp.Valid() ? comp.AsString() : std::string();
    // Without a resolver the target is null, which fails like an unknown path.
    Object* target = ctx.ResolveObject ? ctx.ResolveObject(path.AsString()) : nullptr;
    if (!target) ctx.Fail("reference to \"" + path.AsString() + "\": no such object in the scene");
    return target;
}

}  // namespace platform
