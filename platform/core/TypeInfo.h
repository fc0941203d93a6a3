// Reflection: every component type describes its fields and callable methods once, in a static
// Describe(TypeInfo<T>&). The one table serves the scene loader (fields), copies of templates,
// named calls, scene-bound buttons and camera-path event points.
//
//   static void Describe(platform::TypeInfo<Door>& t) {
//       t.Field("Teleport", &Door::Teleport);
//       t.Method("Open", &Door::Open);                     // void()
//       t.Method("ToggleOpen", &Door::ToggleOpen, true);   // one argument, with the no-argument default
//   }
//
// Field types: bool, integers, float, double, std::string, Vec2, Vec3, Vec4, Quat (Euler in files),
// Color, enumerations with an EnumEntries(E) table found by argument-dependent lookup, Ref<Object>,
// Ref<Component type>, plain records with their own static Describe(RecordInfo<R>&), std::vector of
// any of these, and MethodBinding. Other modules add FieldTraits specialisations for their assets.
#pragma once

#include <array>
#include <atomic>
#include <concepts>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/DataNode.h"

namespace platform {

// Template objects and components mapped to their copies, for remapping references in a copy.
using CloneMap = std::unordered_map<const void*, void*>;

template <class E>
struct EnumEntry {
    E Value;
    const char* Name;
};

// The value passed to a one-argument method by a button, an event point or a test.
using Value = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;

// ---- fields -------------------------------------------------------------------------------------

template <class M, class Enable = void>
struct FieldTraits;  // static void Read(const DataNode&, M&, LoadContext&); static void Copy(const M&, M&,
                     // const CloneMap&); for the component reference, static std::string Kind() (how a
                     // scene writes it) and static void Show(const M&, std::string&) (a value as a scene
                     // writes it, nothing when there is nothing to show)

// The class name without its namespaces ("platform::BoxCollider" is "BoxCollider").
std::string ShortTypeName(const std::type_info& type);
// Values as a scene file writes them: shortest numbers, quoted and escaped strings.
void ShowNumber(double value, std::string& out);
void ShowNumber(float value, std::string& out);
void ShowString(std::string_view text, std::string& out);
template <class V>
void ShowComponents(const V& v, int count, std::string& out) {
    out += '[';
    for (int i = 0; i < count; ++i) {
        if (i) out += ", ";
        ShowNumber(static_cast<float>(v[i]), out);
    }
    out += ']';
}

template <class M>
concept Describable = requires {
    FieldTraits<M>::Read;
};

struct FieldInfo {
    std::string Name;
    std::function<void(void* owner, const DataNode&, LoadContext&)> Read;
    std::function<void(const void* src, void* dst, const CloneMap&)> Copy;
    std::function<std::string()> Kind;                              // for the component reference
    std::function<void(const void* owner, std::string& out)> Show;  // the owner's value of the field
};

template <class M>
std::string FieldKind() {
    if constexpr (requires { FieldTraits<M>::Kind(); })
        return FieldTraits<M>::Kind();
    else
        return "value";
}

template <class M>
void ShowField(const M& value, std::string& out) {
    if constexpr (requires { FieldTraits<M>::Show(value, out); }) FieldTraits<M>::Show(value, out);
}

template <class S>
class FieldSet {
public:
    template <class M>
    void Field(const char* name, M S::*member) {
        static_assert(Describable<M>, "no FieldTraits for this field type");
        FieldInfo f;
        f.Name = name;
        f.Read = [member](void* owner, const DataNode& n, LoadContext& ctx) {
            FieldTraits<M>::Read(n, static_cast<S*>(owner)->*member, ctx);
        };
        f.Copy = [member](const void* src, void* dst, const CloneMap& map) {
            FieldTraits<M>::Copy(static_cast<const S*>(src)->*member, static_cast<S*>(dst)->*member, map);
        };
        f.Kind = &FieldKind<M>;
        f.Show = [member](const void* owner, std::string& out) {
            ShowField(static_cast<const S*>(owner)->*member, out);
        };
        fields_.push_back(std::move(f));
    }
    const std::vector<FieldInfo>& Fields() const { return fields_; }
    const FieldInfo* FindField(std::string_view name) const {
        for (const auto& f : fields_)
            if (f.Name == name) return &f;
        return nullptr;
    }

protected:
    std::vector<FieldInfo> fields_;
};

// Reads every member of a JSON object into an instance, rejecting unknown keys.
void ReadFieldsStrict(const std::vector<FieldInfo>& fields, void* owner, const DataNode& n, LoadContext& ctx,
                      std::span<const std::string_view> skipKeys = {});

// Plain records embedded in components (conversation lines, sound-effect lists).
template <class R>
class RecordInfo : public FieldSet<R> {
public:
    static const RecordInfo& Get() {
        static const RecordInfo info = [] {
            RecordInfo i;
            R::Describe(i);
            return i;
        }();
        return info;
    }
};

// Every record type a field's kind has named, for the component reference to list their fields.
struct NamedRecord {
    const std::vector<FieldInfo>* Fields = nullptr;
    std::shared_ptr<const void> Sample;  // a default-made record, for the defaults
};
std::map<std::string, NamedRecord>& NamedRecords();

template <class R>
concept Record = std::is_class_v<R> && !std::is_base_of_v<Component, R> && requires(RecordInfo<R> & i) {
    R::Describe(i);
};

template <class T>
requires(std::is_same_v<T, bool> ||
         (std::is_arithmetic_v<T> && !std::is_floating_point_v<T>)) struct FieldTraits<T> {
    static void Read(const DataNode& n, T& out, LoadContext& ctx) {
        if constexpr (std::is_same_v<T, bool>) {
            out = ReadBool(n, ctx);
        } else {
            int64_t v = ReadInt(n, ctx);
            if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max()))
                ctx.Fail("number out of range");
            out = static_cast<T>(v);
        }
    }
    static void Copy(const T& s, T& d, const CloneMap&) { d = s; }
    static std::string Kind() {
        if constexpr (std::is_same_v<T, bool>)
            return "bool";
        else if constexpr (std::is_unsigned_v<T>)
            return "whole number, at least 0";
        else
            return "whole number";
    }
    static void Show(const T& v, std::string& out) {
        if constexpr (std::is_same_v<T, bool>)
            out += v ? "true" : "false";
        else
            out += std::to_string(v);
    }
};

template <std::floating_point T>
struct FieldTraits<T> {
    static void Read(const DataNode& n, T& out, LoadContext& ctx) {
        out = static_cast<T>(ReadNumber(n, ctx));
    }
    static void Copy(const T& s, T& d, const CloneMap&) { d = s; }
    static std::string Kind() { return "number"; }
    static void Show(const T& v, std::string& out) { ShowNumber(v, out); }
};

template <class T, T (*Reader)(const DataNode&, LoadContext&)>
struct PlainFieldTraits {
    static void Read(const DataNode& n, T& out, LoadContext& ctx) { out = Reader(n, ctx); }
    static void Copy(const T& s, T& d, const CloneMap&) { d = s; }
};

template <>
struct FieldTraits<std::string> : PlainFieldTraits<std::string, ReadString> {
    static std::string Kind() { return "string"; }
    static void Show(const std::string& v, std::string& out) { ShowString(v, out); }
};
template <>
struct FieldTraits<Vec2> : PlainFieldTraits<Vec2, ReadVec2> {
    static std::string Kind() { return "[x, y]"; }
    static void Show(const Vec2& v, std::string& out) { ShowComponents(v, 2, out); }
};
template <>
struct FieldTraits<Vec3> : PlainFieldTraits<Vec3, ReadVec3> {
    static std::string Kind() { return "[x, y, z]"; }
    static void Show(const Vec3& v, std::string& out) { ShowComponents(v, 3, out); }
};
template <>
struct FieldTraits<Vec4> : PlainFieldTraits<Vec4, ReadVec4> {
    static std::string Kind() { return "[x, y, z, w]"; }
    static void Show(const Vec4& v, std::string& out) { ShowComponents(v, 4, out); }
};
template <>
struct FieldTraits<Color> : PlainFieldTraits<Color, ReadColor> {
    static std::string Kind() { return "colour [r, g, b, a]"; }
    static void Show(const Color& v, std::string& out) { ShowComponents(Vec4(v.r, v.g, v.b, v.a), 4, out); }
};
template <>
struct FieldTraits<Quat> : PlainFieldTraits<Quat, ReadRotation> {
    static std::string Kind() { return "rotation, Euler degrees [x, y, z]"; }
    static void Show(const Quat& v, std::string& out);
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    EnumEntries(e);
};

// The name of an enumerator, or its number when the table has none.
template <NamedEnum E>
std::string EnumName(E value) {
    for (const auto& entry : EnumEntries(E{}))
        if (entry.Value == value) return entry.Name;
    return std::to_string(static_cast<long long>(value));
}

template <NamedEnum E>
struct FieldTraits<E> {
    static void Read(const DataNode& n, E& out, LoadContext& ctx) {
        std::string name = ReadString(n, ctx);
        std::string known;
        for (const auto& entry : EnumEntries(E{})) {
            if (name == entry.Name) {
                out = entry.Value;
                return;
            }
            known += known.empty() ? "" : ", ";
            known += entry.Name;
        }
        ctx.Fail("unknown value \"" + name + "\" (one of: " + known + ")");
    }
    static void Copy(const E& s, E& d, const CloneMap&) { d = s; }
    static std::string Kind() {
        std::string kind = "enumeration " + ShortTypeName(typeid(E)) + ":";
        const char* sep = " ";
        for (const auto& entry : EnumEntries(E{})) {
            kind += sep;
            kind += entry.Name;
            sep = ", ";
        }
        return kind;
    }
    static void Show(const E& v, std::string& out) { ShowString(EnumName(v), out); }
};

namespace detail {
// Finds the component that a reference names: the given type name, else the first that is a T.
Component* FindComponentForRef(Object& target, const std::string& typeName, LoadContext& ctx,
                               const std::function<Component*(Object&)>& firstOfType, const char* wanted);
}  // namespace detail

template <class T>
struct FieldTraits<Ref<T>> {
    static void Read(const DataNode& n, Ref<T>& out, LoadContext& ctx) {
        std::string typeName;
        Object* target = ReadObjectRef(n, ctx, &typeName);
        if (!target) {
            out = nullptr;
            return;
        }
        if constexpr (std::is_same_v<T, Object>) {
            if (!typeName.empty()) ctx.Fail("this field holds an object, not a component");
            out = target;
        } else {
            Component* c = detail::FindComponentForRef(
                *target, typeName, ctx, [](Object& o) -> Component* { return o.GetComponent<T>(); },
                typeid(T).name());
            T* typed = dynamic_cast<T*>(c);
            if (!typed) ctx.Fail("the component \"" + typeName + "\" is not of this field's type");
            out = typed;
        }
    }
    static void Copy(const Ref<T>& s, Ref<T>& d, const CloneMap& map) {
        T* target = s.Get();
        if (!target) {
            d = nullptr;
            return;
        }
        auto it = map.find(static_cast<const void*>(target));
        d = it == map.end() ? target : static_cast<T*>(it->second);
    }
    static std::string Kind() {
        if constexpr (std::is_same_v<T, Object>)
            return "reference to an object";
        else if constexpr (std::is_same_v<T, Component>)
            return "reference to a component";
        else
            return "reference to a " + ShortTypeName(typeid(T));
    }
    // A reference a component makes for itself is no default a scene can write.
    static void Show(const Ref<T>&, std::string& out) { out += "null"; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static void Read(const DataNode& n, std::vector<T>& out, LoadContext& ctx) {
        if (!n.IsArray()) ctx.Fail(std::string("expected an array, found ") + n.KindName());
        out.clear();
        out.resize(n.Size());
        for (size_t i = 0; i < n.Size(); ++i) {
            LoadContext::Key key(ctx, "[" + std::to_string(i) + "]");
            FieldTraits<T>::Read(n[i], out[i], ctx);
        }
    }
    static void Copy(const std::vector<T>& s, std::vector<T>& d, const CloneMap& map) {
        d.clear();
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i)
            FieldTraits<T>::Copy(s[i], d[i], map);
    }
    static std::string Kind() { return "list of " + FieldKind<T>(); }
    static void Show(const std::vector<T>& v, std::string& out) {
        out += '[';
        for (size_t i = 0; i < v.size(); ++i) {
            if (i) out += ", ";
            ShowField(v[i], out);
        }
        out += ']';
    }
};

template <Record R>
struct FieldTraits<R> {
    static void Read(const DataNode& n, R& out, LoadContext& ctx) {
        ReadFieldsStrict(RecordInfo<R>::Get().Fields(), &out, n, ctx);
    }
    static void Copy(const R& s, R& d, const CloneMap& map) {
        for (const auto& f : RecordInfo<R>::Get().Fields())
            f.Copy(&s, &d, map);
    }
    static std::string Kind() {
        std::string name = ShortTypeName(typeid(R));
        NamedRecord& entry = NamedRecords()[name];
        if (!entry.Fields) entry = {&RecordInfo<R>::Get().Fields(), std::make_shared<const R>()};
        return "record " + name;
    }
    static void Show(const R& v, std::string& out) {
        out += '{';
        const char* sep = "";
        std::string value;
        for (const auto& f : RecordInfo<R>::Get().Fields()) {
            value.clear();
            f.Show(&v, value);
            if (value.empty()) continue;
            out += sep;
            ShowString(f.Name, out);
            out += ": " + value;
            sep = ", ";
        }
        out += '}';
    }
};

// ---- methods ------------------------------------------------------------------------------------

enum class ArgKind { None, Bool, Int, Float, String, Object };

struct MethodInfo {
    std::string Name;
    std::function<void(Component&)> Call;                       // the no-argument form, if any
    std::function<void(Component&, const Value&)> CallWithArg;  // the one-argument form, if any
    ArgKind Arg = ArgKind::None;
};

// Converts a Value to a method's parameter; numbers convert between whole and fractional.
template <class A>
struct ArgTraits;

template <>
struct ArgTraits<bool> {
    static constexpr ArgKind kKind = ArgKind::Bool;
    static bool From(const Value& v);
};
template <>
struct ArgTraits<int> {
    static constexpr ArgKind kKind = ArgKind::Int;
    static int From(const Value& v);
};
template <>
struct ArgTraits<float> {
    static constexpr ArgKind kKind = ArgKind::Float;
    static float From(const Value& v);
};
template <>
struct ArgTraits<std::string> {
    static constexpr ArgKind kKind = ArgKind::String;
    static std::string From(const Value& v);
};
Object* ObjectFromValue(const Value& v);
template <>
struct ArgTraits<Object*> {
    static constexpr ArgKind kKind = ArgKind::Object;
    static Object* From(const Value& v) { return ObjectFromValue(v); }
};
template <class T>
requires std::is_base_of_v<Component, T>
struct ArgTraits<T*> {
    static constexpr ArgKind kKind = ArgKind::Object;
    static T* From(const Value& v) {
        Object* o = ObjectFromValue(v);
        return o ? o->GetComponent<T>() : nullptr;
    }
};
template <class T>
struct ArgTraits<Ref<T>> {
    static constexpr ArgKind kKind = ArgKind::Object;
    static Ref<T> From(const Value& v) { return Ref<T>(ArgTraits<T*>::From(v)); }
};

// ---- types --------------------------------------------------------------------------------------

class TypeInfoBase : public FieldSet<Component> {
public:
    virtual ~TypeInfoBase() = default;
    const std::string& Name() const { return name_; }
    // One sentence of what the component does, for the component reference.
    const std::string& Summary() const { return summary_; }
    int ExecutionOrder() const { return executionOrder_; }
    std::unique_ptr<Component> Create() const { return factory_(); }
    const MethodInfo* FindMethod(std::string_view name) const;
    const std::map<std::string, MethodInfo, std::less<>>& Methods() const { return methods_; }

    bool HasUpdate() const { return hasUpdate_; }
    bool HasLateUpdate() const { return hasLateUpdate_; }
    // A number of its own among the component types (from 0, in order of first use), for answers
    // kept per type.
    uint32_t Index() const { return index_; }

protected:
    friend class TypeRegistry;
    static uint32_t NextIndex() {
        static std::atomic<uint32_t> next{0};
        return next++;
    }
    uint32_t index_ = NextIndex();
    std::string name_;
    std::string summary_;
    int executionOrder_ = 0;
    std::function<std::unique_ptr<Component>()> factory_;
    std::map<std::string, MethodInfo, std::less<>> methods_;
    bool hasUpdate_ = true;
    bool hasLateUpdate_ = true;
};

template <class T>
class TypeInfo : public TypeInfoBase {
public:
    static TypeInfo& Get() {
        static TypeInfo info = [] {
            TypeInfo i;
            i.name_ = DefaultName();
            i.factory_ = [] { return std::unique_ptr<Component>(new T()); };
            i.hasUpdate_ = !std::is_same_v<decltype(&T::OnUpdate), decltype(&Component::OnUpdate)>;
            i.hasLateUpdate_ =
                !std::is_same_v<decltype(&T::OnLateUpdate), decltype(&Component::OnLateUpdate)>;
            T::Describe(i);
            return i;
        }();
        return info;
    }

    TypeInfo& Summary(const char* text) {
        summary_ = text;
        return *this;
    }

    template <class M>
    TypeInfo& Field(const char* name, M T::*member) {
        FieldInfo f;
        static_assert(Describable<M>, "no FieldTraits for this field type");
        f.Name = name;
        f.Read = [member](void* owner, const DataNode& n, LoadContext& ctx) {
            FieldTraits<M>::Read(n, static_cast<T*>(static_cast<Component*>(owner))->*member, ctx);
        };
        f.Copy = [member](const void* src, void* dst, const CloneMap& map) {
            FieldTraits<M>::Copy(static_cast<const T*>(static_cast<const Component*>(src))->*member,
                                 static_cast<T*>(static_cast<Component*>(dst))->*member, map);
        };
        f.Kind = &FieldKind<M>;
        f.Show = [member](const void* owner, std::string& out) {
            ShowField(static_cast<const T*>(static_cast<const Component*>(owner))->*member, out);
        };
        fields_.push_back(std::move(f));
        return *this;
    }

    // The Describe name of a member function, for the typed named calls.
    template <class F>
    const std::string& NameOf(F T::*fn) const {
        auto it = namesByMember_.find(MemberKey(fn));
        if (it == namesByMember_.end())
            throw std::logic_error("a named call to a member of " + name_ + " that its Describe table lacks");
        return it->second;
    }

    // void Name() (any return type is ignored).
    template <class R>
    TypeInfo& Method(const char* name, R (T::*fn)()) {
        namesByMember_[MemberKey(fn)] = name;
        Slot(name).Call = [fn](Component& c) { (static_cast<T&>(c).*fn)(); };
        return *this;
    }

    // void Name(A): callable with an argument only.
    template <class R, class A>
    TypeInfo& Method(const char* name, R (T::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        namesByMember_[MemberKey(fn)] = name;
        MethodInfo& m = Slot(name);
        m.Arg = ArgTraits<Arg>::kKind;
        m.CallWithArg = [fn](Component& c, const Value& v) {
            (static_cast<T&>(c).*fn)(ArgTraits<Arg>::From(v));
        };
        return *this;
    }

    // void Name(A), and a no-argument form that passes the default.
    template <class R, class A, class D>
    TypeInfo& Method(const char* name, R (T::*fn)(A), D defaultArg) {
        Method(name, fn);
        using Arg = std::remove_cvref_t<A>;
        Arg d = static_cast<Arg>(defaultArg);
        Slot(name).Call = [fn, d](Component& c) { (static_cast<T&>(c).*fn)(d); };
        return *this;
    }

private:
    // Member pointers are compared by their bytes: equal members give equal bytes. The key is a
    // fixed array, so a named call looks its name up without building anything on the heap.
    using MemberBytes = std::array<unsigned char, 2 * sizeof(void*)>;
    template <class F>
    static MemberBytes MemberKey(F T::*fn) {
        static_assert(sizeof(fn) <= sizeof(MemberBytes), "a member pointer wider than two words");
        MemberBytes key{};
        std::memcpy(key.data(), &fn, sizeof(fn));
        return key;
    }
    std::map<MemberBytes, std::string> namesByMember_;

    static std::string DefaultName() {
        std::string n = typeid(T).name();
        return n;
    }
    MethodInfo& Slot(const char* name) {
        MethodInfo& m = methods_[name];
        m.Name = name;
        return m;
    }
};

template <class T, class R>
void Component::Schedule(R (T::*method)(), float delay) {
    Schedule(TypeInfo<T>::Get().NameOf(method), delay);
}
template <class T, class R>
void Component::ScheduleRepeating(R (T::*method)(), float firstDelay, float period) {
    ScheduleRepeating(TypeInfo<T>::Get().NameOf(method), firstDelay, period);
}
template <class T, class R>
void Component::Cancel(R (T::*method)()) {
    Cancel(TypeInfo<T>::Get().NameOf(method));
}
template <class T, class R>
bool Component::IsScheduled(R (T::*method)()) const {
    return IsScheduled(TypeInfo<T>::Get().NameOf(method));
}

template <class T>
T* Object::AddComponent() {
    return static_cast<T*>(AddComponent(TypeInfo<T>::Get()));
}

// Every component type by its class name. Registration happens once at start-up.
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    template <class T>
    TypeInfo<T>& Register(std::string name, int executionOrder = 0) {
        TypeInfo<T>& info = TypeInfo<T>::Get();
        RefuseSecondType(name, info);
        info.name_ = std::move(name);
        info.executionOrder_ = executionOrder;
        Add(info);
        return info;
    }
    const TypeInfoBase* Find(std::string_view name) const;
    std::vector<const TypeInfoBase*> All() const;

private:
    void RefuseSecondType(const std::string& name, const TypeInfoBase& info) const;
    void Add(TypeInfoBase& info);
    std::map<std::string, TypeInfoBase*, std::less<>> types_;
};

// Calls a described method by name on a component, with or without an argument. Unknown names and
// unsupported arguments are logged; the return tells whether the call was made.
bool InvokeMethod(Component& target, std::string_view method);
bool InvokeMethod(Component& target, std::string_view method, const Value& arg);

// A method call bound in scene data: {"target": {"ref": "...", "component": "Type"}, "method": "Name",
// "arg": value}. The target component defaults to the first on the object that has the method.
struct MethodBinding {
    Ref<Component> Target;
    std::string Method;
    Value Arg;
    bool HasArg = false;

    void Invoke() const;
};

template <>
struct FieldTraits<MethodBinding> {
    static void Read(const DataNode& n, MethodBinding& out, LoadContext& ctx);
    static void Copy(const MethodBinding& s, MethodBinding& d, const CloneMap& map);
    static std::string Kind() { return "bound call"; }
    static void Show(const MethodBinding&, std::string&) {}
};

}  // namespace platform
