// World: one running engine instance (one per process in the game, one per test): the active
// scene's objects, the frame and its passes, the timers, and the services behind the facades.
//
// A frame runs, in order: input poll; start pass; OnUpdate; timers; navigation; physics (with
// trigger and collision calls); animation; OnLateUpdate; render and audio; end of frame (deferred
// destroys, then a requested scene load, all OnDestroy of the old scene before any OnCreate of the new).
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/DataNode.h"
#include "platform/core/Input.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Services.h"
#include "platform/core/TypeInfo.h"

namespace platform {

enum class FramePass { Navigation, Physics, Animation, Render, Audio };

// An engine module (physics, navigation, animation, rendering, audio) that the frame steps.
class Module {
public:
    virtual ~Module() = default;
    // Scene-file "settings" keys this module reads; it checks them when a scene is staged.
    virtual bool ClaimsSetting(std::string_view /*key*/) const { return false; }
    virtual void CheckSetting(std::string_view /*key*/, const DataNode& /*value*/, LoadContext& /*ctx*/) {}
    // The new scene's objects exist with their fields set; no OnCreate has run yet.
    virtual void OnSceneLoaded() {}
    // After OnSceneLoaded: true (with the reason) when the module cannot run the new scene, which
    // then fails to load.
    virtual bool SceneLoadFailed(std::string* /*why*/) const { return false; }
    // Every OnCreate and OnEnable of the new scene has run; its first frame comes next.
    virtual void OnSceneCreated() {}
    // Every OnDestroy of the old scene has run.
    virtual void OnSceneUnloaded() {}
    virtual void Step(FramePass /*pass*/) {}
};

// What a window or a test harness provides: input, presentation, the real clock.
class Backend {
public:
    virtual ~Backend() = default;
    // The world's modules are installed; a backend hands them what it provides (a sound device).
    virtual void Attach(World& /*world*/) {}
    virtual void PollInput(InputState& state) = 0;
    virtual void Present(World& /*world*/) {}
    virtual bool QuitRequested() const { return false; }
    virtual int ScreenWidth() const { return 1280; }
    virtual int ScreenHeight() const { return 720; }
    virtual bool Headless() const { return true; }
};

// The stages of a frame, for profiling (`vovo --perf`).
enum class FrameStage {
    Input,
    Start,
    Update,
    Timers,
    Navigation,
    Physics,
    Animation,
    LateUpdate,
    RenderAudio,
    Present,
    EndOfFrame,
    Count
};
const char* FrameStageName(FrameStage stage);
using StageTimes = std::array<double, static_cast<size_t>(FrameStage::Count)>;  // seconds

struct WorldOptions {
    std::string ContentDir;    // holds scenes/ and assets/; empty: VOVO_CONTENT_DIR or the source tree
    float FixedDeltaTime = 0;  // > 0: every frame takes this long; 0: measured real time
    uint32_t Seed = 1;
};

struct TimeState {
    float Delta = 0;
    float UnscaledDelta = 0;
    double Now = 0;  // scaled game time since the world started
    double LevelLoadTime = 0;
    float Scale = 1;
    uint64_t FrameCount = 0;
    // Real time since start-up: the clock's in a windowed run at a measured frame time; the sum of
    // unscaled frame times in a headless or fixed-step run, so replays and tests repeat exactly.
    double Real = 0;
    bool RealFromFrames = false;
    std::chrono::steady_clock::time_point StartReal = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point LastFrameReal = StartReal;
};

class World {
public:
    explicit World(std::unique_ptr<Backend> backend, WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the facades (Time, Input, Find, ...) speak to: the most recently made one.
    static World* Current();
    void MakeCurrent();

    // ---- the frame
    void Frame();          // the fixed frame time, or the real time since the last frame
    void Frame(float dt);  // unscaled seconds

    // ---- objects
    Object* CreateObject(std::string name, Object* parent = nullptr);
    // Copies named "<name>(Clone)", keeping the template's active flag; references inside the
    // copied tree point at the copies. OnCreate/OnEnable run inside the call when active.
    Object* Instantiate(const Object& original);
    Object* Instantiate(const Object& original, Object* parent, bool worldPositionStays = false);
    Object* Instantiate(const Object& original, const Vec3& position, const Quat& rotation,
                        Object* parent = nullptr);
    // Deferred to the end of the frame; children go too; asking twice is harmless.
    void Destroy(Object* object);
    void Destroy(Component* component);
    void DestroyImmediate(Object* object);
    void DestroyImmediate(Component* component);

    // Searches of the active scene, in hierarchy order (depth first, parent before children,
    // siblings in order), active objects only unless asked.
    Object* Find(std::string_view nameOrPath) const;
    // The first object of that name, active or not: template roots are kept inactive, out of Find's
    // sight.
    Object* FindIncludingInactive(std::string_view name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // Several FindObjectsOfType<T>() (active objects only) in one walk of the scene: each list
    // comes out as that search gives it. The types a component is an instance of are looked up
    // once per concrete class, not cast for each component and each T.
    template <class... T>
    void FindObjectsOfTypes(std::vector<T*>&... out) const;
    // The same with inactive objects too: each list as FindObjectsOfType<T>(true) gives it.
    template <class... T>
    void FindObjectsOfTypesIncludingInactive(std::vector<T*>&... out) const;
    template <class Fn>
    void ForEachObject(Fn&& fn, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Object>>& Roots() const { return roots_; }

    // ---- scenes
    // Loads at once (outside a frame: tests and start-up). On failure the current scene stays.
    bool LoadScene(const std::string& name, std::string* error = nullptr);
    bool LoadSceneFromText(const std::string& json, const std::string& name, std::string* error = nullptr);
    // Loads at the end of the frame; a later request in the same frame wins.
    void RequestSceneLoad(const std::string& name);
    const std::string& ActiveSceneName() const { return activeScene_; }
    std::string ScenePath(const std::string& name) const;
    bool SceneExists(const std::string& name) const;
    DataNode SceneSettings() const;
    const std::string& ContentDir() const { return contentDir_; }
    std::string AssetPath(const std::string& relative) const;

    // ---- services
    TimeState& GetTime() { return time_; }
    const TimeState& GetTime() const { return time_; }
    InputState& GetInput() { return input_; }
    std::mt19937& Rng() { return rng_; }
    Scheduler& GetScheduler() { return scheduler_; }
    Backend& GetBackend() { return *backend_; }
    const WorldOptions& Options() const { return options_; }

    void AddModule(std::unique_ptr<Module> module);
    template <class M>
    M* GetModule() const {
        for (const auto& m : modules_)
            if (auto* t = dynamic_cast<M*>(m.get())) return t;
        return nullptr;
    }

    // Every enabled component of exactly the type T on an active object, in creation order. For
    // modules that visit their components each frame: the cost follows the enabled ones only.
    // fn may enable, disable or destroy components meanwhile.
    template <class T, class Fn>
    void ForEachEnabled(Fn&& fn) {
        auto it = enabledByType_.find(&TypeInfo<T>::Get());
        if (it == enabledByType_.end()) return;
        it->second.ForEach([&](Component& c) { fn(static_cast<T&>(c)); });
    }
    template <class T>
    std::vector<T*> EnabledComponents() {
        std::vector<T*> out;
        ForEachEnabled<T>([&](T& t) { out.push_back(&t); });
        return out;
    }

    // With profiling on, each frame records how long each stage took.
    void SetProfiling(bool on) { profiling_ = on; }
    const StageTimes& LastStageTimes() const { return lastPassSeconds_; }

    // Counts for benchmarks and tests.
    size_t UpdateListSize() const { return update_.Size(); }

    // The objects that report their moves (Transform::ReportMoves) and moved since the last call,
    // each once; out is replaced.
    void TakeMovedObjects(std::vector<Object*>& out);

    // Bumped by every change that may alter what the UI draws: a UI element moved, enabled,
    // disabled, destroyed or laid out anew, a colour, text or sprite set, a scene replaced. A
    // drawing backend rebuilds its UI geometry only when this moved on (UIGeometry).
    uint64_t UIVersion() const { return uiVersion_; }
    void UIChanged() { ++uiVersion_; }
    // Bumped by every change that may call for a UI rectangle to be laid out again: a UI element's
    // own move, a rectangle's or canvas's setter, a rectangle or canvas enabled, any new parent.
    // The UI's layout pass does nothing while it stays where the last pass left it.
    uint64_t LayoutVersion() const { return layoutVersion_; }
    void LayoutChanged() { ++layoutVersion_; }

private:
    friend class Object;
    friend class Transform;
    friend class Component;
    friend class SceneLoader;

    // Components whose hook runs each frame, ordered by execution order, then creation order.
    class CallList {
    public:
        void Add(Component* c);
        void Remove(Component* c);
        template <class Fn>
        void ForEach(Fn&& fn);
        size_t Size() const { return entries_.size() - holes_; }

    private:
        struct Entry {
            int Order;
            uint64_t Seq;
            Component* Ptr;
        };
        void Merge();
        std::vector<Entry> entries_;
        std::vector<Entry> pending_;
        size_t holes_ = 0;
        int iterating_ = 0;
    };

    void RunStartPass();
    void StepModules(FramePass pass);

    class PassTimer {
    public:
        explicit PassTimer(StageTimes* out) : out_(out) {
            if (out_) last_ = std::chrono::steady_clock::now();
        }
        void Lap(FrameStage stage) {
            if (!out_) return;
            auto now = std::chrono::steady_clock::now();
            (*out_)[static_cast<size_t>(stage)] = std::chrono::duration<double>(now - last_).count();
            last_ = now;
        }

    private:
        StageTimes* out_;
        std::chrono::steady_clock::time_point last_;
    };
    void EndOfFrame();
    // False (with the reason) when a module cannot run the new scene; the world is then left empty.
    bool ReplaceScene(std::vector<std::unique_ptr<Object>> roots, const std::string& name, void* settings,
                      std::string* error);
    void UnloadAll();
    void RunCreation(std::vector<Component*>& components);

    // Life cycle plumbing used by Object and Component.
    void AttachComponent(Object& o, std::unique_ptr<Component> c, bool runCreation);
    void RefreshActive(Object& o, bool parentActive, std::vector<Component*>& toCreate);
    void SetEffectiveEnabled(Component& c, bool on);
    void ApplyActivation(Object& o);
    void DestroyNow(Object& o);
    void TearDown(const std::vector<Object*>& tree);
    void DestroyComponentNow(Component& c);
    void AssignSequence(Component& c) { c.sequence_ = nextSequence_++; }
    Object* CloneTree(const Object& original, Object* parent, CloneMap& map, std::vector<Component*>& made);
    Object* InstantiateWith(const Object& original, Object* parent,
                            const std::function<void(Object&)>& place);

    template <class Fn>
    static void Guard(Component& c, const char* hook, Fn&& fn);
    static void LogException(Component& c, const char* hook, const char* what);

public:
    // Runs fn, logging anything it throws as an error line naming the component and the hook.
    template <class Fn>
    static void Call(Component& c, const char* hook, Fn&& fn) {
        Guard(c, hook, fn);
    }

private:
    std::unique_ptr<Backend> backend_;
    WorldOptions options_;
    std::string contentDir_;
    std::vector<std::unique_ptr<Object>> roots_;
    std::string activeScene_;
    std::shared_ptr<void> settings_;  // the scene file's "settings" (a JSON value)
    std::string pendingScene_;
    bool hasPendingScene_ = false;
    std::vector<LifeBlock*> pendingDestroy_;  // objects and components, held until the end of frame
    std::vector<bool> pendingDestroyIsObject_;
    std::vector<LifeBlock*> startQueue_;
    CallList update_;
    CallList lateUpdate_;
    std::unordered_map<const TypeInfoBase*, CallList> enabledByType_;
    Scheduler scheduler_;
    TimeState time_;
    InputState input_;
    std::mt19937 rng_;
    std::vector<std::unique_ptr<Module>> modules_;
    std::vector<Object*> movedObjects_;
    uint64_t nextSequence_ = 1;
    uint64_t uiVersion_ = 1;
    uint64_t layoutVersion_ = 1;
    bool inFrame_ = false;
    bool profiling_ = false;
    StageTimes lastPassSeconds_{};
};

template <class Fn>
void World::Guard(Component& c, const char* hook, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        LogException(c, hook, e.what());
    } catch (...) {
        LogException(c, hook, "unknown exception");
    }
}

template <class Fn>
void World::ForEachObject(Fn&& fn, bool includeInactive) const {
    for (size_t i = 0; i < roots_.size(); ++i)
        roots_[i]->ForEachInHierarchy(fn, includeInactive);
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (const auto& root : roots_)
        if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    ForEachObject(
        [&](Object& o) {
            for (const auto& c : o.Components())
                if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
        },
        includeInactive);
    return out;
}

namespace detail {
// For a concrete component class, which of T... it is an instance of, one bit each.
template <class... T>
class TypeMatches {
public:
    static_assert(sizeof...(T) <= 32, "one bit per type");
    uint32_t Of(Component& c) {
        const std::type_info* type = &typeid(c);
        if (type == last_) return lastMask_;
        auto [it, added] = masks_.try_emplace(type, 0u);
        if (added) {
            uint32_t bit = 1;
            ((it->second |= dynamic_cast<T*>(&c) ? bit : 0u, bit <<= 1), ...);
        }
        last_ = type;
        lastMask_ = it->second;
        return lastMask_;
    }

private:
    std::unordered_map<const std::type_info*, uint32_t> masks_;
    const std::type_info* last_ = nullptr;
    uint32_t lastMask_ = 0;
};

template <class... T>
void FindObjectsOfTypes(const World& world, bool includeInactive, std::vector<T*>&... out) {
    (out.clear(), ...);
    thread_local detail::TypeMatches<T...> matches;
    world.ForEachObject(
        [&](Object& o) {
            for (const auto& c : o.Components()) {
                const uint32_t mask = matches.Of(*c);
                if (!mask) continue;
                uint32_t bit = 1;
                ((mask & bit ? out.push_back(dynamic_cast<T*>(c.get())) : void(), bit <<= 1), ...);
            }
        },
        includeInactive);
}
}  // namespace detail

template <class... T>
void World::FindObjectsOfTypes(std::vector<T*>&... out) const {
    detail::FindObjectsOfTypes(*this, false, out...);
}

template <class... T>
void World::FindObjectsOfTypesIncludingInactive(std::vector<T*>&... out) const {
    detail::FindObjectsOfTypes(*this, true, out...);
}

template <class Fn>
void World::CallList::ForEach(Fn&& fn) {
    Merge();
    ++iterating_;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (Component* c = entries_[i].Ptr) fn(*c);
    --iterating_;
    Merge();
}

// ---- facades over the current world -----------------------------------------------------------

inline Object* Find(std::string_view nameOrPath) {
    return World::Current()->Find(nameOrPath);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Current()->FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Current()->FindObjectsOfType<T>(includeInactive);
}
template <class... T>
void FindObjectsOfTypes(std::vector<T*>&... out) {
    World::Current()->FindObjectsOfTypes(out...);
}
template <class... T>
void FindObjectsOfTypesIncludingInactive(std::vector<T*>&... out) {
    World::Current()->FindObjectsOfTypesIncludingInactive(out...);
}
inline Object* Instantiate(const Object& original) {
    return original.GetWorld().Instantiate(original);
}
inline Object* Instantiate(const Object& original, Object* parent, bool worldPositionStays = false) {
    return original.GetWorld().Instantiate(original, parent, worldPositionStays);
}
inline Object* Instantiate(const Object& original, const Vec3& position, const Quat& rotation,
                           Object* parent = nullptr) {
    return original.GetWorld().Instantiate(original, position, rotation, parent);
}
inline void Destroy(Object* o) {
    if (o) o->GetWorld().Destroy(o);
}
inline void Destroy(Component* c) {
    if (c) c->GetWorld().Destroy(c);
}
inline void DestroyImmediate(Object* o) {
    if (o) o->GetWorld().DestroyImmediate(o);
}

}  // namespace platform
