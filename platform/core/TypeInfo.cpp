/*
 * Turns values and scene data into calls and back for the reflection tables built by the Describe
 * functions. The Show functions append text to a caller's string, while the readers fill fields
 * from a DataNode and report bad input through LoadContext. Named calls look the method up in the
 * component's type table and run it through World::Call, with ArgTraits converting a loose Value
 * to the parameter type. A bound call goes through both halves: Read checks its target, method and
 * argument at load time, and Invoke later takes the named-call path. The type registry and the
 * record table are shared function-local statics, created on first use.
 */
#include "platform/core/TypeInfo.h"

#include <cxxabi.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so the text is copied into a string before
    // the buffer is freed. On failure the mangled name is used, and freeing null does nothing.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

namespace {
template <class F>
void ShowFloating(F value, std::string& out) {
    if (!std::isfinite(value)) {  // no JSON for these: say what the value is
        out += std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
        return;
    }
    if (value == 0) value = 0;  // no "-0"
    // Without a precision, to_chars writes the shortest text that reads back to the same value,
    // which fits in 32 characters even for a double.
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    out.append(text, ec == std::errc() ? end : text);
}
}  // namespace

void ShowNumber(double value, std::string& out) {
    ShowFloating(value, out);
}

void ShowNumber(float value, std::string& out) {
    ShowFloating(value, out);
}

void ShowString(std::string_view text, std::string& out) {
    out += '"';
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char code[8];
                    std::snprintf(code, sizeof code, "\\u%04x", c);
                    out += code;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// Read back within a thousandth of a degree, and 360 is 0.
void FieldTraits<Quat>::Show(const Quat& v, std::string& out) {
    Vec3 degrees = math::ToEuler(v);
    for (int i = 0; i < 3; ++i) {
        float d = std::round(degrees[i] * 1000.0f) / 1000.0f;
        // The wrap comes after rounding, since rounding can itself reach 360: 359.9997 becomes 360
        // and then 0.
        degrees[i] = d >= 360.0f ? d - 360.0f : d;
    }
    ShowComponents(degrees, 3, out);
}

std::map<std::string, NamedRecord>& NamedRecords() {
    static std::map<std::string, NamedRecord> records;
    return records;
}

// Goes by the keys present in the data, so a field whose key is absent keeps the value the owner
// already had. The code relies on Fail not returning, since field is dereferenced after the check.
void ReadFieldsStrict(const std::vector<FieldInfo>& fields, void* owner, const DataNode& n, LoadContext& ctx,
                      std::span<const std::string_view> skipKeys) {
    if (!n.IsObject()) ctx.Fail(std::string("expected an object, found ") + n.KindName());
    for (const std::string& key : n.Keys()) {
        if (std::find(skipKeys.begin(), skipKeys.end(), key) != skipKeys.end()) continue;
        const FieldInfo* field = nullptr;
        for (const auto& f : fields)
            if (f.Name == key) field = &f;
        // Opened before the unknown-key check, so that both this failure and errors inside Read
        // occur within the key's scope.
        LoadContext::Key scope(ctx, key);
        if (!field) ctx.Fail("unknown key");
        field->Read(owner, n.Get(key), ctx);
    }
}

namespace detail {
Component* FindComponentForRef(Object& target, const std::string& typeName, LoadContext& ctx,
                               const std::function<Component*(Object&)>& firstOfType, const char* wanted) {
    if (typeName.empty()) {
        Component* c = firstOfType(target);
        if (!c) ctx.Fail("\"" + target.Path() + "\" has no component of the type " + wanted);
        return c;
    }
    // Separates a misspelt type from a registered type that this object merely lacks. The search
    // below compares exact type names, so a component of a derived type with another name does not
    // match.
    if (!TypeRegistry::Instance().Find(typeName)) ctx.Fail("unknown component type \"" + typeName + "\"");
    for (const auto& c : target.Components())
        if (c->TypeName() == typeName) return c.get();
    ctx.Fail("\"" + target.Path() + "\" has no " + typeName);
}
}  // namespace detail

namespace {
// Gives 0 with ok false for an empty Value, a string or a reference; the int and float converters
// use that 0 directly.
double NumberOf(const Value& v, bool* ok) {
    *ok = true;
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    *ok = false;
    return 0;
}
}  // namespace

bool ArgTraits<bool>::From(const Value& v) {
    bool ok;
    double d = NumberOf(v, &ok);
    return ok ? d != 0 : false;
}

// Rounds to nearest with halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
int ArgTraits<int>::From(const Value& v) {
    bool ok;
    return static_cast<int>(std::lround(NumberOf(v, &ok)));
}

float ArgTraits<float>::From(const Value& v) {
    bool ok;
    return static_cast<float>(NumberOf(v, &ok));
}

// Numbers and booleans are not turned into text; they give an empty string.
std::string ArgTraits<std::string>::From(const Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return std::string();
}

Object* ObjectFromValue(const Value& v) {
    if (auto* r = std::get_if<Ref<Object>>(&v)) return r->Get();
    return nullptr;
}

const MethodInfo* TypeInfoBase::FindMethod(std::string_view name) const {
    auto it = methods_.find(name);
    return it == methods_.end() ? nullptr : &it->second;
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

// Registering the same type again is harmless; a second type under one name is a mistake.
void TypeRegistry::RefuseSecondType(const std::string& name, const TypeInfoBase& info) const {
    // Comparing addresses is enough, as TypeInfo<T>::Get returns one static object per type.
    // Register calls this before changing the name, so a refused registration leaves the type's
    // table as it was.
    auto it = types_.find(name);
    if (it != types_.end() && it->second != &info)
        throw std::logic_error("the type name " + name + " is registered twice");
}

// The key is the info's current name, so Register must set the name first.
void TypeRegistry::Add(TypeInfoBase& info) {
    types_[info.Name()] = &info;
}

const TypeInfoBase* TypeRegistry::Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second;
}

std::vector<const TypeInfoBase*> TypeRegistry::All() const {
    std::vector<const TypeInfoBase*> out;
    for (const auto& [name, info] : types_)
        out.push_back(info);
    return out;
}

bool InvokeMethod(Component& target, std::string_view method) {
    const MethodInfo* m = target.Type().FindMethod(method);
    if (!m || !m->Call) {
        Log::Error("no method \"" + std::string(method) + "\" without arguments on " + target.TypeName() +
                   " of \"" + target.GetObject().Path() + "\"");
        return false;
    }
    // Passes the table's own name because a string_view need not end in a null character. The true
    // result says only that the call was handed over, not what the method did.
    World::Call(target, m->Name.c_str(), [&] { m->Call(target); });
    return true;
}

bool InvokeMethod(Component& target, std::string_view method, const Value& arg) {
    const MethodInfo* m = target.Type().FindMethod(method);
    if (!m) {
        Log::Error("no method \"" + std::string(method) + "\" on " + target.TypeName() + " of \"" +
                   target.GetObject().Path() + "\"");
        return false;
    }
    // An empty Value selects the no-argument form, which passes the default if one was described.
    // A method without a parameter also lands here, and the given argument is dropped.
    if (std::holds_alternative<std::monostate>(arg) || !m->CallWithArg) {
        if (!m->Call) {
            Log::Error("method \"" + std::string(method) + "\" on " + target.TypeName() +
                       " needs an argument");
            return false;
        }
        World::Call(target, m->Name.c_str(), [&] { m->Call(target); });
        return true;
    }
    // A Value of the wrong kind does not stop the call: the conversion supplies 0, false, an empty
    // string or null.
    World::Call(target, m->Name.c_str(), [&] { m->CallWithArg(target, arg); });
    return true;
}

void MethodBinding::Invoke() const {
    Component* c = Target.Get();
    if (!c) {
        Log::Warning("bound call \"" + Method + "\" skipped: its target is missing");
        return;
    }
    if (HasArg)
        InvokeMethod(*c, Method, Arg);
    else
        InvokeMethod(*c, Method);
}

void FieldTraits<MethodBinding>::Read(const DataNode& n, MethodBinding& out, LoadContext& ctx) {
    if (!n.IsObject())
        ctx.Fail(std::string("expected a bound call {\"target\", \"method\"}, found ") + n.KindName());
    for (const std::string& key : n.Keys())
        if (key != "target" && key != "method" && key != "arg") {
            LoadContext::Key scope(ctx, key);
            ctx.Fail("unknown key");
        }
    // The method is read before the target because choosing a component without a type name
    // depends on it. The inner block closes the "method" scope before "target" opens.
    std::string method;
    {
        LoadContext::Key scope(ctx, "method");
        method = ReadString(n.Get("method"), ctx);
    }
    LoadContext::Key scope(ctx, "target");
    std::string typeName;
    Object* target = ReadObjectRef(n.Get("target"), ctx, &typeName);
    if (!target) ctx.Fail("a bound call needs a target");
    Component* chosen = nullptr;
    // With a type name, the first component of that type is taken, whether or not it has the
    // method. Without one, the first component that has the method wins.
    for (const auto& c : target->Components()) {
        if (!typeName.empty() && c->TypeName() != typeName) continue;
        if (!typeName.empty() || c->Type().FindMethod(method)) {
            chosen = c.get();
            break;
        }
    }
    if (!chosen) {
        if (!typeName.empty()) ctx.Fail("\"" + target->Path() + "\" has no " + typeName);
        ctx.Fail("no component of \"" + target->Path() + "\" has a method \"" + method + "\"");
    }
    // Only a target chosen by type name can fail here; the other search already required the
    // method.
    const MethodInfo* m = chosen->Type().FindMethod(method);
    if (!m) ctx.Fail("unknown method \"" + method + "\" on " + chosen->TypeName());
    out.Target = chosen;
    out.Method = method;
    out.HasArg = false;
    out.Arg = std::monostate{};
    // Whole numbers are tested before numbers in general, so 3 is stored as an int and 3.5 as a
    // float.
    DataNode arg = n.Get("arg");
    if (arg.Valid()) {
        out.HasArg = true;
        if (arg.IsBool())
            out.Arg = arg.AsBool();
        else if (arg.IsInteger())
            out.Arg = static_cast<int>(arg.AsInt());
        else if (arg.IsNumber())
            out.Arg = static_cast<float>(arg.AsDouble());
        else if (arg.IsString())
            out.Arg = arg.AsString();
        else if (arg.IsObject())
            out.Arg = Ref<Object>(ReadObjectRef(arg, ctx, nullptr));
        else
            ctx.Fail("\"arg\" must be a boolean, a number, a string or a reference");
        // Stricter than InvokeMethod, which would ignore the surplus argument. Only the presence
        // of a one-argument form is checked, not whether the value's kind suits it.
        if (!m->CallWithArg) ctx.Fail("method \"" + method + "\" takes no argument");
    } else if (!m->Call) {
        ctx.Fail("method \"" + method + "\" needs an argument");
    }
}

// The plain assignment leaves references pointing at the template's objects, so the target and an
// object argument are then remapped. References absent from the map keep pointing at the original.
void FieldTraits<MethodBinding>::Copy(const MethodBinding& s, MethodBinding& d, const CloneMap& map) {
    d = s;
    FieldTraits<Ref<Component>>::Copy(s.Target, d.Target, map);
    if (auto* r = std::get_if<Ref<Object>>(&s.Arg)) {
        Ref<Object> mapped;
        FieldTraits<Ref<Object>>::Copy(*r, mapped, map);
        d.Arg = mapped;
    }
}

}  // namespace platform
