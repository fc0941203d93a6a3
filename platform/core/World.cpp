/*
 * Runs one world: it advances time, steps the scene's components and the modules, and carries
 * objects from creation to destruction. Activation flows through RefreshActive, which sets the
 * flags of a tree and gathers components still to be created, then RunCreation, which calls
 * OnCreate in order and hands over to SetEffectiveEnabled, the one place where components enter or
 * leave the per-frame lists. Destroy only queues a LifeBlock; EndOfFrame takes the queue down, and
 * a null Target tells later holders of the block that its owner is gone. Hooks may create, disable
 * or destroy things while lists are being walked, so much of the ordering here exists to survive
 * that.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Modules.h"
#include "platform/core/SceneNames.h"

namespace platform {

namespace {
// Not owned. Construction and the start of each frame set it, so with several worlds it follows
// the one that ran last; the destructor clears it only if it still points to the world being
// destroyed.
World* gCurrent = nullptr;

// The environment variable wins over the compiled-in path, and the working directory is the last
// resort. A variable set to an empty string counts as not set.
std::string DefaultContentDir() {
    if (const char* d = std::getenv("VOVO_CONTENT_DIR"); d && *d) return d;
#ifdef VOVO_CONTENT_DIR
    return VOVO_CONTENT_DIR;
#else
    return ".";
#endif
}
}  // namespace

// ---- CallList -----------------------------------------------------------------------------------

namespace {
// Lower execution order goes first, and the sequence number breaks ties: order -10 with sequence 7
// comes before order 0 with sequence 3. AssignSequence gives each component its own number, so a
// binary search with this order leads to one exact place.
template <class E>
bool EntryLess(const E& a, const E& b) {
    return a.Order != b.Order ? a.Order < b.Order : a.Seq < b.Seq;
}
}  // namespace

void World::CallList::Add(Component* c) {
    Entry e{c->Type().ExecutionOrder(), c->Sequence(), c};
    // An insert would shift entries under the index that ForEach is using: inserting at 1 while it
    // stands at 3 moves the running component to 4, and it would be called twice. The entry waits
    // in pending_ until the outermost walk ends, so its first call comes in a later walk.
    if (iterating_) {
        pending_.push_back(e);
        return;
    }
    auto it = std::lower_bound(entries_.begin(), entries_.end(), e, EntryLess<Entry>);
    // A hole keeps its Order and Seq, so a component that is switched off and on again finds its
    // old slot and nothing has to shift.
    if (it != entries_.end() && !it->Ptr && it->Seq == e.Seq && it->Order == e.Order) {
        it->Ptr = c;  // back in its own place
        --holes_;
        return;
    }
    entries_.insert(it, e);
}

// A removed entry leaves a hole in its place; the holes are swept out once they are half the list,
// so that switching off every component of a large scene costs what each one costs.
void World::CallList::Remove(Component* c) {
    Entry key{c->Type().ExecutionOrder(), c->Sequence(), c};
    // A component enabled during the running walk is still in pending_, possibly with an older
    // hole of its own in entries_, so this list is searched first.
    for (size_t i = 0; i < pending_.size(); ++i)
        if (pending_[i].Ptr == c) {
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key, EntryLess<Entry>);
    if (it != entries_.end() && it->Ptr == c) {
        // Clearing the pointer leaves the indexes alone during a walk. ForEach skips null entries,
        // so a component disabled by an earlier one in the same walk is no longer called.
        it->Ptr = nullptr;
        ++holes_;
        Merge();
    }
}

void World::CallList::Merge() {
    // iterating_ is a depth, not a flag: when walks are nested, only the end of the outermost one
    // may change the layout of entries_.
    if (iterating_) return;
    // Both conditions must hold. Of 40 entries, 20 holes stay (40 is not above 40) and 21 are
    // swept; a list of 10 is not swept at all, since it cannot have more than 16 holes.
    if (holes_ > 16 && holes_ * 2 > entries_.size()) {
        std::erase_if(entries_, [](const Entry& e) { return e.Ptr == nullptr; });
        holes_ = 0;
    }
    if (!pending_.empty()) {
        for (const Entry& e : pending_) {
            auto it = std::lower_bound(entries_.begin(), entries_.end(), e, EntryLess<Entry>);
            // The component was disabled and enabled again during one walk, so its hole is
            // refilled. If the sweep above has just removed that hole, the entry is inserted anew
            // at the same place in the order.
            if (it != entries_.end() && !it->Ptr && it->Seq == e.Seq && it->Order == e.Order) {
                it->Ptr = e.Ptr;
                --holes_;
            } else {
                entries_.insert(it, e);
            }
        }
        pending_.clear();
    }
}

// ---- World --------------------------------------------------------------------------------------

World::World(std::unique_ptr<Backend> backend, WorldOptions options)
    : backend_(std::move(backend)), options_(std::move(options)), rng_(options_.Seed) {
    // options_ is declared before rng_ in the class, so it is already filled when rng_ reads its
    // seed from it; the moved-from parameter is not read again.
    contentDir_ = options_.ContentDir.empty() ? DefaultContentDir() : options_.ContentDir;
    time_.RealFromFrames = backend_->Headless() || options_.FixedDeltaTime > 0;
    Layers::LoadDefault(contentDir_);
    // Must come before the modules and the backend are set up, so that Current() already answers
    // with this world while they run.
    MakeCurrent();
    InstallModules(*this);
    backend_->Attach(*this);
}

World::~World() {
    // The OnDisable and OnDestroy hooks run by UnloadAll may use the facades, which have to reach
    // this world and not another one made later.
    if (gCurrent != this) MakeCurrent();
    UnloadAll();
    // Comes after UnloadAll, which still calls OnSceneUnloaded on the modules, and while the
    // backend and the other members still exist.
    modules_.clear();
    // Both queues hold one reference per entry, taken by Destroy and SetEffectiveEnabled. No frame
    // will work them off any more, so the references are given back here.
    for (LifeBlock* b : pendingDestroy_)
        LifeBlock::Release(b);
    for (LifeBlock* b : startQueue_)
        LifeBlock::Release(b);
    if (gCurrent == this) gCurrent = nullptr;
}

World* World::Current() {
    return gCurrent;
}
void World::MakeCurrent() {
    gCurrent = this;
}

// Swapping hands over the list without copying and leaves the caller's old buffer for the next
// moves to fill. Clearing moveListed_ lets an object be listed again; without it, an object would
// be reported once and then no more.
void World::TakeMovedObjects(std::vector<Object*>& out) {
    out.clear();
    out.swap(movedObjects_);
    for (Object* o : out)
        o->transform_.moveListed_ = false;
}

void World::AddModule(std::unique_ptr<Module> module) {
    modules_.push_back(std::move(module));
}

// Copes with a component that has no object or no type yet. For type Door on an object whose path
// is Hall, the line reads: exception in Door.OnUpdate on "Hall": followed by the reason.
void World::LogException(Component& c, const char* hook, const char* what) {
    std::string where = c.object_ ? c.object_->Path() : std::string("?");
    Log::Error("exception in " + (c.type_ ? c.type_->Name() : std::string("component")) + "." + hook +
               " on \"" + where + "\": " + what);
}

// ---- the frame ----------------------------------------------------------------------------------

void World::Frame() {
    auto now = std::chrono::steady_clock::now();
    float dt = options_.FixedDeltaTime;
    if (dt <= 0) {
        // LastFrameReal is taken at the start of Frame(float), so this spans the whole previous
        // frame including its Present. A gap of 2.5 seconds is cut to 0.1 below.
        dt = std::chrono::duration<float>(now - time_.LastFrameReal).count();
        dt = std::clamp(dt, 0.0f, 0.1f);  // a stall (a breakpoint, a slow load) is not a leap in game time
    }
    Frame(dt);
}

void World::Frame(float dt) {
    MakeCurrent();
    inFrame_ = true;
    time_.LastFrameReal = std::chrono::steady_clock::now();
    time_.UnscaledDelta = dt;
    time_.Real += dt;
    // With dt 0.02 and Scale 0.5, Now advances by 0.01 and Real by 0.02. With Scale 0 the hooks
    // still run each frame, but with a Delta of 0, and the timers' clock stands still.
    time_.Delta = dt * time_.Scale;
    time_.Now += time_.Delta;
    ++time_.FrameCount;

    PassTimer timer(profiling_ ? &lastPassSeconds_ : nullptr);
    // Pressed and released flags hold for one frame, so they are cleared just before the backend
    // reports the new ones.
    input_.KeysPressed.fill(false);
    input_.MousePressed = input_.MouseReleased = false;
    backend_->PollInput(input_);
    timer.Lap(FrameStage::Input);

    RunStartPass();
    timer.Lap(FrameStage::Start);
    update_.ForEach([](Component& c) {
        // A component enabled by another one's OnStart is in this list already, but its own
        // OnStart waits for the next frame. The check keeps OnUpdate from running before it.
        if (c.started_) Guard(c, "OnUpdate", [&] { c.OnUpdate(); });
    });
    timer.Lap(FrameStage::Update);
    scheduler_.RunDue(time_.Now);
    timer.Lap(FrameStage::Timers);
    StepModules(FramePass::Navigation);
    timer.Lap(FrameStage::Navigation);
    StepModules(FramePass::Physics);
    timer.Lap(FrameStage::Physics);
    StepModules(FramePass::Animation);
    timer.Lap(FrameStage::Animation);
    lateUpdate_.ForEach([](Component& c) {
        if (c.started_) Guard(c, "OnLateUpdate", [&] { c.OnLateUpdate(); });
    });
    timer.Lap(FrameStage::LateUpdate);
    StepModules(FramePass::Render);
    StepModules(FramePass::Audio);
    timer.Lap(FrameStage::RenderAudio);
    backend_->Present(*this);
    timer.Lap(FrameStage::Present);
    EndOfFrame();
    timer.Lap(FrameStage::EndOfFrame);
    inFrame_ = false;
}

// Each module is offered each pass and decides for itself whether to act. Within a pass they run
// in the order in which they were added.
void World::StepModules(FramePass pass) {
    for (auto& m : modules_)
        m->Step(pass);
}

// The names stand in the order of FrameStage, so a new stage needs its name at the same position.
// Count is not a stage and must not be passed.
const char* FrameStageName(FrameStage stage) {
    static constexpr const char* kNames[] = {"input",        "start",   "update",      "timers",
                                             "navigation",   "physics", "animation",   "late update",
                                             "render+audio", "present", "end of frame"};
    return kNames[static_cast<size_t>(stage)];
}

void World::RunStartPass() {
    // Components that became active during this pass start at the next one.
    std::vector<LifeBlock*> queue;
    queue.swap(startQueue_);
    for (LifeBlock* b : queue) {
        auto* c = static_cast<Component*>(b->Target);
        // Target is null if the component was destroyed while it waited. One that was switched off
        // is dropped here and queued again when it is next enabled; one that was toggled may be
        // queued twice, and started_ turns the second entry into a no-op.
        if (c && !c->started_ && c->effectiveEnabled_ && !c->destroyed_) {
            // Set before the call, so an OnStart that throws is logged once and not run again.
            c->started_ = true;
            Guard(*c, "OnStart", [&] { c->OnStart(); });
        }
        LifeBlock::Release(b);
    }
}

void World::EndOfFrame() {
    // Destroys asked for by OnDestroy calls are handled in the same loop.
    while (!pendingDestroy_.empty()) {
        std::vector<LifeBlock*> list;
        std::vector<bool> isObject;
        // The two lists run in parallel and must be swapped together. Working on local copies lets
        // hooks queue further destroys without disturbing this loop.
        list.swap(pendingDestroy_);
        isObject.swap(pendingDestroyIsObject_);
        for (size_t i = 0; i < list.size(); ++i) {
            // An earlier entry may have taken this one along, as when a parent and its child were
            // both queued. Then only the reference is left to give back.
            if (list[i]->Target) {
                if (isObject[i])
                    DestroyNow(*static_cast<Object*>(list[i]->Target));
                else
                    DestroyComponentNow(*static_cast<Component*>(list[i]->Target));
            }
            LifeBlock::Release(list[i]);
        }
    }
    if (hasPendingScene_) {
        // Cleared before loading, and the name copied, because hooks run by the load may request
        // another scene. That request then stands until the end of the next frame.
        hasPendingScene_ = false;
        std::string name = pendingScene_;
        std::string error;
        if (!LoadScene(name, &error)) Log::Error("cannot load scene \"" + name + "\": " + error);
    }
}

// ---- activation and enable ----------------------------------------------------------------------

void World::SetEffectiveEnabled(Component& c, bool on) {
    // Acting only on a change keeps OnEnable and OnDisable strictly alternating and a component
    // from entering a list twice.
    if (c.effectiveEnabled_ == on || c.destroyed_) return;
    c.effectiveEnabled_ = on;
    if (c.object_->transform_.uiElement_) UIChanged();
    if (on) {
        // The list for a type is made on first use. unordered_map keeps its elements in place when
        // it grows, so a walk over one type's list survives the adding of another's.
        enabledByType_[c.type_].Add(&c);
        if (c.type_->HasUpdate()) update_.Add(&c);
        if (c.type_->HasLateUpdate()) lateUpdate_.Add(&c);
        if (!c.started_) {
            // The queue may outlive the component, so it holds the LifeBlock and not the component
            // itself; RunStartPass releases it.
            LifeBlock::Acquire(c.life_);
            startQueue_.push_back(c.life_);
        }
        // The hook runs last, when the flag and the lists already agree, so an OnEnable that
        // disables its own component finds its entries and removes them.
        Guard(c, "OnEnable", [&] { c.OnEnable(); });
    } else {
        enabledByType_[c.type_].Remove(&c);
        if (c.type_->HasUpdate()) update_.Remove(&c);
        if (c.type_->HasLateUpdate()) lateUpdate_.Remove(&c);
        Guard(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

// Components created earlier are switched at once, while new ones are only collected, so that the
// caller can create them in one order across the whole tree once all its flags are set.
void World::RefreshActive(Object& o, bool parentActive, std::vector<Component*>& toCreate) {
    bool active = parentActive && o.activeSelf_;
    if (active != o.activeInHierarchy_) {
        o.activeInHierarchy_ = active;
        // Walked by index because the hooks called inside may add components, which can move the
        // vector's storage.
        for (size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            if (c.destroyed_) continue;
            if (!c.created_) {
                if (active) toCreate.push_back(&c);
            } else {
                SetEffectiveEnabled(c, active && c.enabled_);
            }
        }
    }
    // Goes on even when this object's own flag did not change, because a child may still have a
    // stale one.
    for (size_t i = 0; i < o.transform_.children_.size(); ++i)
        RefreshActive(*o.transform_.children_[i], active, toCreate);
}

void World::ApplyActivation(Object& o) {
    Object* parent = o.transform_.parent_;
    // A root has no parent to hold it back, so only its own flag counts.
    bool parentActive = parent ? parent->activeInHierarchy_ : true;
    std::vector<Component*> toCreate;
    RefreshActive(o, parentActive, toCreate);
    RunCreation(toCreate);
}

// Sorts by execution order, then by sequence, regardless of depth in the tree. Each component gets
// OnCreate and directly after it OnEnable, before the next one gets its OnCreate.
void World::RunCreation(std::vector<Component*>& components) {
    std::stable_sort(components.begin(), components.end(), [](const Component* a, const Component* b) {
        int oa = a->type_->ExecutionOrder(), ob = b->type_->ExecutionOrder();
        return oa != ob ? oa < ob : a->sequence_ < b->sequence_;
    });
    // Hold handles: a creation call may destroy or deactivate what comes later in the list.
    std::vector<Ref<Component>> held(components.begin(), components.end());
    for (auto& ref : held) {
        Component* c = ref.Get();
        if (!c || c->created_ || c->destroyed_ || !c->object_->activeInHierarchy_) continue;
        // Set before the hook, so an activation started from inside OnCreate does not create the
        // component a second time.
        c->created_ = true;
        Guard(*c, "OnCreate", [&] { c->OnCreate(); });
        // Read again after the hook, since OnCreate may have switched off the component or its
        // object.
        if (c->enabled_ && c->object_->activeInHierarchy_) SetEffectiveEnabled(*c, true);
    }
}

// Takes ownership and gives the component its place in creation order. On an inactive object
// OnCreate is put off until RefreshActive finds the object active.
void World::AttachComponent(Object& o, std::unique_ptr<Component> c, bool runCreation) {
    c->object_ = &o;
    AssignSequence(*c);
    Component* raw = c.get();
    o.components_.push_back(std::move(c));
    if (runCreation && o.activeInHierarchy_) {
        std::vector<Component*> list{raw};
        RunCreation(list);
    }
}

// ---- objects ------------------------------------------------------------------------------------

Object* World::CreateObject(std::string name, Object* parent) {
    auto obj = std::make_unique<Object>(*this, std::move(name));
    Object* raw = obj.get();
    raw->transform_.parent_ = parent;
    // The new object has no components yet, so the flag can be set directly without a
    // RefreshActive.
    raw->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    (parent ? parent->transform_.children_ : roots_).push_back(std::move(obj));
    // The parent's child list, or roots_, owns the object; the returned pointer does not.
    return raw;
}

// Copies the structure only: objects, local poses, and blank components of the same types with
// their enabled flags. Field values wait until map knows every copy, since a field may refer to an
// object further on in the tree. No hook runs here.
Object* World::CloneTree(const Object& original, Object* parent, CloneMap& map,
                         std::vector<Component*>& made) {
    auto obj = std::make_unique<Object>(*this, original.name_);
    Object* copy = obj.get();
    copy->layer_ = original.layer_;
    copy->activeSelf_ = original.activeSelf_;
    copy->transform_.localPosition_ = original.transform_.localPosition_;
    copy->transform_.localRotation_ = original.transform_.localRotation_;
    copy->transform_.localScale_ = original.transform_.localScale_;
    copy->transform_.parent_ = parent;
    map[&original] = copy;
    for (const auto& c : original.components_) {
        if (c->destroyed_) continue;
        std::unique_ptr<Component> cc = c->type_->Create();
        cc->SetType(*c->type_);
        cc->object_ = copy;
        cc->enabled_ = c->enabled_;
        AssignSequence(*cc);
        map[c.get()] = cc.get();
        made.push_back(cc.get());
        copy->components_.push_back(std::move(cc));
    }
    if (parent)
        parent->transform_.children_.push_back(std::move(obj));
    else
        roots_.push_back(std::move(obj));
    for (const auto& child : original.transform_.children_) {
        // An object queued for destruction is left out with all that hangs below it.
        if (child->destroyPending_) continue;
        CloneTree(*child, copy, map, made);
    }
    return copy;
}

// The steps depend on their order: clone the tree, copy the fields through the finished map, place
// the copy, then activate and create. With an inactive parent, or a template whose own flag is
// off, toCreate stays empty and creation waits for a later activation.
Object* World::InstantiateWith(const Object& original, Object* parent,
                               const std::function<void(Object&)>& place) {
    CloneMap map;
    std::vector<Component*> made;
    Object* copy = CloneTree(original, parent, map, made);
    copy->name_ += "(Clone)";
    // Fields, with references into the copied tree pointed at the copies.
    std::function<void(const Object&)> copyFields = [&](const Object& src) {
        for (const auto& c : src.components_) {
            auto it = map.find(c.get());
            // Components that CloneTree left out have no entry in the map, and there is nothing to
            // copy them to.
            if (it == map.end()) continue;
            auto* dst = static_cast<Component*>(it->second);
            for (const auto& f : c->type_->Fields())
                f.Copy(c.get(), dst, map);
        }
        for (const auto& child : src.transform_.children_)
            copyFields(*child);
    };
    copyFields(original);
    // Placed before the creation calls run, so they see the final pose.
    place(*copy);
    copy->transform_.MarkMoved();
    std::vector<Component*> toCreate;
    RefreshActive(*copy, parent ? parent->activeInHierarchy_ : true, toCreate);
    RunCreation(toCreate);
    return copy;
}

// Without worldPositionStays the copied local pose applies under the new parent. Take a template
// at local x 1 under a parent at x 5, so at world x 6, and a new parent at x 10, all unrotated and
// unscaled: false puts the copy at 11, true at 6. The local scale is kept either way.
Object* World::Instantiate(const Object& original, Object* parent, bool worldPositionStays) {
    return InstantiateWith(original, parent, [&](Object& copy) {
        if (!worldPositionStays) return;
        copy.transform_.SetPosition(original.transform_.Position());
        copy.transform_.SetRotation(original.transform_.Rotation());
    });
}

Object* World::Instantiate(const Object& original) {
    // The copy becomes a root, where the local pose would count as the world pose. Passing true
    // keeps it where the template stands even if that has a parent.
    return Instantiate(original, nullptr, true);
}

Object* World::Instantiate(const Object& original, const Vec3& position, const Quat& rotation,
                           Object* parent) {
    return InstantiateWith(original, parent, [&](Object& copy) {
        copy.transform_.SetPosition(position);
        copy.transform_.SetRotation(rotation);
    });
}

// destroyPending_ makes a second request a no-op and keeps the object out of clones; until the end
// of the frame it otherwise lives on. The reference taken here lets the queue entry survive an
// earlier immediate destroy.
void World::Destroy(Object* object) {
    if (!object || object->destroyPending_) return;
    object->destroyPending_ = true;
    LifeBlock::Acquire(object->life_);
    pendingDestroy_.push_back(object->life_);
    pendingDestroyIsObject_.push_back(true);
}

// Two requests for one component queue two entries. The first clears Target, and EndOfFrame then
// merely releases the second.
void World::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    LifeBlock::Acquire(component->life_);
    pendingDestroy_.push_back(component->life_);
    pendingDestroyIsObject_.push_back(false);
}

// The object and its children are freed before this returns, so plain pointers to them must not be
// used afterwards.
void World::DestroyImmediate(Object* object) {
    if (object) DestroyNow(*object);
}

void World::DestroyImmediate(Component* component) {
    if (component) DestroyComponentNow(*component);
}

void World::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    // SetEffectiveEnabled reports a UI change only when the state flips, so a component that was
    // already disabled is reported here.
    if (c.object_->transform_.uiElement_) UIChanged();
    SetEffectiveEnabled(c, false);
    // OnDestroy pairs with OnCreate: a component that was never active gets neither.
    if (c.created_) Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
    c.destroyed_ = true;
    // Follows OnDestroy, so timers started inside that hook are cancelled too. Target must be
    // cleared before the erase below frees the component and leaves c dangling.
    scheduler_.CancelAll(c);
    c.life_->Target = nullptr;
    auto& list = c.object_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

// Runs the hooks and cuts the handles but frees nothing; the caller then drops the owning
// pointers. The list must hold whole trees.
void World::TearDown(const std::vector<Object*>& tree) {
    // Every component of the trees hears OnDisable, then OnDestroy, before anything is freed.
    for (Object* x : tree) {
        // Makes a deferred Destroy on this object a no-op when a hook asks for one.
        x->destroyPending_ = true;
        for (size_t i = 0; i < x->components_.size(); ++i)
            SetEffectiveEnabled(*x->components_[i], false);
    }
    for (Object* x : tree) {
        for (size_t i = 0; i < x->components_.size(); ++i) {
            Component& c = *x->components_[i];
            if (c.destroyed_) continue;
            if (c.created_) Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
            c.destroyed_ = true;
            scheduler_.CancelAll(c);
            c.life_->Target = nullptr;
        }
    }
    // Object handles are cut only after the last hook, so an OnDestroy can still reach any object
    // of the trees through one. Component handles go null one by one in the pass above.
    for (Object* x : tree)
        x->life_->Target = nullptr;
}

void World::DestroyNow(Object& o) {
    // A null Target means that the object has already been torn down.
    if (!o.life_->Target) return;
    std::vector<Object*> tree;
    o.ForEachInHierarchy([&](Object& x) { tree.push_back(&x); }, true);
    TearDown(tree);
    // Looked up after TearDown, because the hooks may have changed the list that owns the object.
    auto& list = o.transform_.parent_ ? o.transform_.parent_->transform_.children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &o; });
    if (it != list.end()) list.erase(it);  // frees the tree
}

namespace {
Object* FirstNamed(Object& o, std::string_view name) {
    if (o.Name() == name) return &o;
    for (const auto& child : o.GetTransform().Children())
        if (Object* found = FirstNamed(*child, name)) return found;
    return nullptr;
}
}  // namespace

Object* World::FindIncludingInactive(std::string_view name) const {
    for (const auto& r : roots_)
        if (Object* found = FirstNamed(*r, name)) return found;
    return nullptr;
}

// A name with a slash is read as a path from a root: "Hall/Door/Knob" looks in the root Hall for
// "Door/Knob", and "/Hall" means the root itself. Roots sharing a name are tried in turn until one
// yields an active object. Without a slash the whole scene is searched by name.
Object* World::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string_view path = nameOrPath;
        if (!path.empty() && path[0] == '/') path.remove_prefix(1);
        size_t slash = path.find('/');
        std::string_view rootName = path.substr(0, slash);
        for (const auto& r : roots_) {
            if (r->name_ != rootName) continue;
            Object* o =
                slash == std::string_view::npos ? r.get() : r->transform_.Find(path.substr(slash + 1));
            if (o && o->activeInHierarchy_) return o;
        }
        return nullptr;
    }
    Object* found = nullptr;
    std::function<bool(Object&)> visit = [&](Object& o) -> bool {
        // Nothing below an inactive object can be active, so the whole branch is skipped.
        if (!o.activeInHierarchy_) return false;
        if (o.name_ == nameOrPath) {
            found = &o;
            return true;
        }
        for (auto& c : o.transform_.children_)
            if (visit(*c)) return true;
        return false;
    };
    for (const auto& r : roots_)
        if (visit(*r)) break;
    return found;
}

// ---- scenes -------------------------------------------------------------------------------------

std::string World::ScenePath(const std::string& name) const {
    return contentDir_ + "/scenes/" + name + ".scene.json";
}

std::string World::AssetPath(const std::string& relative) const {
    return contentDir_ + "/assets/" + relative;
}

bool World::SceneExists(const std::string& name) const {
    // Asked first, so a name that IsSceneName turns down is not built into a path.
    if (!IsSceneName(name)) return false;
    // With an error code, a file system failure reads as "no such scene" instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(ScenePath(name), ec);
}

void World::RequestSceneLoad(const std::string& name) {
    // Checked at the time of the request, so a wrong name is logged at once and an earlier valid
    // request stays in place.
    if (!SceneExists(name)) {
        Log::Error("cannot load scene \"" + name + "\": no such scene");
        return;
    }
    pendingScene_ = name;
    hasPendingScene_ = true;
}

DataNode World::SceneSettings() const {
    return settings_ ? DataNode(static_cast<const nlohmann::json*>(settings_.get())) : DataNode();
}

void World::UnloadAll() {
    std::vector<Object*> tree;
    for (auto& r : roots_)
        r->ForEachInHierarchy([&](Object& x) { tree.push_back(&x); }, true);
    // All roots go down in one call, so the hooks of one root can still reach objects of the
    // others. Only then are they freed, which means a module must not follow its old object
    // pointers in OnSceneUnloaded.
    TearDown(tree);
    roots_.clear();
    UIChanged();
    LayoutChanged();
    for (auto& m : modules_)
        m->OnSceneUnloaded();
}

// Takes ownership of settings, which must be null or a heap-allocated nlohmann::json. The old
// scene is gone before the new one is checked by the modules, so a failure here cannot bring it
// back.
bool World::ReplaceScene(std::vector<std::unique_ptr<Object>> roots, const std::string& name, void* settings,
                         std::string* error) {
    UnloadAll();
    activeScene_ = name;
    // The void pointer cannot delete a JSON value by itself, so the deleter casts back to the type
    // that SceneSettings also reads.
    settings_ = settings ? std::shared_ptr<void>(static_cast<nlohmann::json*>(settings),
                                                 [](void* p) { delete static_cast<nlohmann::json*>(p); })
                         : nullptr;
    time_.LevelLoadTime = time_.Now;
    roots_ = std::move(roots);
    for (auto& m : modules_)
        m->OnSceneLoaded();
    // A second loop, so that each module has seen OnSceneLoaded before the first one is asked
    // whether it failed.
    for (auto& m : modules_) {
        std::string why;
        if (m->SceneLoadFailed(&why)) {
            if (error) *error = why;
            UnloadAll();  // nothing of the scene has been created yet
            return false;
        }
    }
    // One list for all roots lets RunCreation order the OnCreate calls across the whole scene, not
    // root by root.
    std::vector<Component*> toCreate;
    for (size_t i = 0; i < roots_.size(); ++i)
        RefreshActive(*roots_[i], true, toCreate);
    RunCreation(toCreate);
    for (auto& m : modules_)
        m->OnSceneCreated();
    return true;
}

}  // namespace platform
