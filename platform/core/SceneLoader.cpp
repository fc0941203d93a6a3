/*
 * Turns scene JSON into objects and swaps them into a world. World::LoadScene checks and reads the
 * text, then Load parses it within bounds, builds the whole object tree with its components, fills
 * the component fields in a second pass and checks the settings against the world's modules. The
 * results stay in local variables until ReplaceScene takes them over at the end, so an error in
 * the file ends the load before the swap. A shared LoadContext carries the current object path and
 * key through these steps for the error messages.
 */
#include "platform/core/SceneLoader.h"

#include <algorithm>
#include <array>
#include <new>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/core/Files.h"
#include "platform/core/JsonText.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {

namespace {

using nlohmann::json;

// BuildObject refuses any other key, so a new one has to be listed here as well as read there.
constexpr std::array<std::string_view, 8> kObjectKeys = {"name",     "layer", "active",     "position",
                                                         "rotation", "scale", "components", "children"};

// What a scene file may hold, far above any level: past it the file is refused before its tree is
// built. The staging recurses once per level of nesting.
JsonBounds SceneBounds() {
    JsonBounds b;
    b.Kind = "a scene file";
    b.MaxBytes = kMaxSceneBytes;
    b.MaxValues = kMaxSceneValues;
    b.MaxDepth = 512;
    b.CountedLists = {"objects", "children"};
    b.MaxCounted = kMaxSceneObjects;
    b.CountedName = "objects";
    return b;
}

// Target and Node are borrowed: the component belongs to the staged tree and the JSON to Load's
// doc, and both must stand until ApplyFields has run.
struct PendingFields {
    Component* Target;
    const json* Node;
    std::string ObjectPath;
};

}  // namespace

class SceneLoader::Stager {
public:
    Stager(World& world, LoadContext& ctx) : world_(world), ctx_(ctx) {}

    std::unique_ptr<Object> BuildObject(const json& node, Object* parent, const std::string& parentPath) {
        ctx_.ObjectPath = parentPath;
        // Fail leaves by an exception that Load catches, so the lines after each check can rely on
        // what it tested.
        if (!node.is_object()) ctx_.Fail("an object must be a JSON object");
        auto nameIt = node.find("name");
        if (nameIt == node.end() || !nameIt->is_string()) {
            LoadContext::Key k(ctx_, "name");
            ctx_.Fail("every object needs a \"name\" string");
        }
        std::string name = nameIt->get<std::string>();
        // A child "Arm" under "Root" gets "Root/Arm"; a root's path is its bare name.
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        ctx_.ObjectPath = path;
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (std::find(kObjectKeys.begin(), kObjectKeys.end(), it.key()) == kObjectKeys.end()) {
                LoadContext::Key k(ctx_, it.key());
                ctx_.Fail("unknown key");
            }
        }
        auto obj = std::make_unique<Object>(world_, name);
        // Linked by hand because SetParent looks for the object in its present list and returns
        // when it is not there, as would happen here.
        obj->transform_.parent_ = parent;
        DataNode n(&node);
        if (DataNode layer = n.Get("layer"); layer.Valid()) {
            LoadContext::Key k(ctx_, "layer");
            if (layer.IsString()) {
                int l = Layers::NameToLayer(layer.AsString());
                if (l < 0) ctx_.Fail("unknown layer \"" + layer.AsString() + "\"");
                obj->layer_ = l;
            } else {
                int64_t l = ReadInt(layer, ctx_);
                // Tested on the 64-bit value: 4294967297 cast first would come out as 1 with a
                // 32-bit int and pass.
                if (l < 0 || l >= Layers::kCount) ctx_.Fail("a layer is a name or a number from 0 to 31");
                obj->layer_ = static_cast<int>(l);
            }
        }
        if (DataNode a = n.Get("active"); a.Valid()) {
            LoadContext::Key k(ctx_, "active");
            obj->activeSelf_ = ReadBool(a, ctx_);
        }
        if (DataNode p = n.Get("position"); p.Valid()) {
            LoadContext::Key k(ctx_, "position");
            obj->transform_.localPosition_ = ReadVec3(p, ctx_);
        }
        if (DataNode r = n.Get("rotation"); r.Valid()) {
            LoadContext::Key k(ctx_, "rotation");
            obj->transform_.localRotation_ = ReadRotation(r, ctx_);
        }
        if (DataNode s = n.Get("scale"); s.Valid()) {
            LoadContext::Key k(ctx_, "scale");
            obj->transform_.localScale_ = ReadVec3(s, ctx_);
        }
        if (auto comps = node.find("components"); comps != node.end()) {
            LoadContext::Key k(ctx_, "components");
            if (!comps->is_array()) ctx_.Fail("expected an array of components");
            for (size_t i = 0; i < comps->size(); ++i) {
                LoadContext::Key ki(ctx_, "[" + std::to_string(i) + "]");
                const json& c = (*comps)[i];
                if (!c.is_object()) ctx_.Fail("a component must be a JSON object");
                auto type = c.find("type");
                if (type == c.end() || !type->is_string()) ctx_.Fail("a component needs a \"type\" string");
                const TypeInfoBase* info = TypeRegistry::Instance().Find(type->get<std::string>());
                if (!info) {
                    LoadContext::Key kt(ctx_, "type");
                    ctx_.Fail("unknown component type \"" + type->get<std::string>() + "\"");
                }
                std::unique_ptr<Component> comp = info->Create();
                comp->SetType(*info);
                comp->object_ = obj.get();
                // Called in file order, with an object's components ahead of its children's.
                world_.AssignSequence(*comp);
                if (auto en = c.find("enabled"); en != c.end()) {
                    LoadContext::Key ke(ctx_, "enabled");
                    comp->enabled_ = ReadBool(DataNode(&*en), ctx_);
                }
                // Fields wait for ApplyFields, as they may refer to objects that are not built
                // yet. The pointer stays good when the unique_ptr moves on the next line.
                pending_.push_back({comp.get(), &c, path});
                obj->components_.push_back(std::move(comp));
            }
        }
        if (auto children = node.find("children"); children != node.end()) {
            LoadContext::Key k(ctx_, "children");
            if (!children->is_array()) ctx_.Fail("expected an array of objects");
            for (size_t i = 0; i < children->size(); ++i) {
                obj->transform_.children_.push_back(BuildObject((*children)[i], obj.get(), path));
                // The recursion leaves ObjectPath at the child or deeper, so it is set back for
                // this object.
                ctx_.ObjectPath = path;
            }
        }
        return obj;
    }

    void ApplyFields() {
        // BuildObject has already used these two keys, and they are not read as fields of the
        // component.
        static constexpr std::array<std::string_view, 2> kSkip = {"type", "enabled"};
        for (const PendingFields& p : pending_) {
            ctx_.ObjectPath = p.ObjectPath;
            LoadContext::Key k(ctx_, "components." + p.Target->TypeName());
            ReadFieldsStrict(p.Target->Type().Fields(), p.Target, DataNode(p.Node), ctx_, kSkip);
        }
    }

private:
    World& world_;
    LoadContext& ctx_;
    std::vector<PendingFields> pending_;
};

namespace {

// A leading '/' is optional. Roots that share a name are tried in turn: for "Root/Arm", a first
// Root without Arm is passed over for the next. Below the root, Find follows just the first match
// at each level.
Object* ResolvePath(const std::vector<std::unique_ptr<Object>>& roots, std::string_view path) {
    if (!path.empty() && path[0] == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (const auto& r : roots) {
        if (r->Name() != rootName) continue;
        if (slash == std::string_view::npos) return r.get();
        if (Object* o = r->GetTransform().Find(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

}  // namespace

bool SceneLoader::Load(World& world, const std::string& text, const std::string& sceneName,
                       const std::string& file, std::string* error) {
    LoadContext ctx;
    ctx.File = file;
    ctx.TargetWorld = &world;
    std::vector<std::unique_ptr<Object>> roots;
    std::unique_ptr<json> settings;
    json doc;
    // However the load ends, the tree is dropped leaf first: its own destructor allocates, and memory
    // may have run out.
    struct Drop {
        json& Doc;
        ~Drop() { DismantleJson(Doc); }
    } drop{doc};
    try {
        JsonProblem problem;
        if (!ReadJsonText(text, SceneBounds(), doc, problem)) ctx.Fail(problem.Text);
        if (!doc.is_object()) ctx.Fail("a scene file is a JSON object with \"objects\"");
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "objects" && it.key() != "settings") {
                LoadContext::Key k(ctx, it.key());
                ctx.Fail("unknown key");
            }
        auto objects = doc.find("objects");
        if (objects == doc.end() || !objects->is_array()) ctx.Fail("a scene needs an \"objects\" array");
        // Holds roots by reference, so lookups see what has been staged by then and search the new
        // scene, not the world's present one.
        ctx.ResolveObject = [&roots](std::string_view path) { return ResolvePath(roots, path); };
        Stager stager(world, ctx);
        for (const json& o : *objects)
            roots.push_back(stager.BuildObject(o, nullptr, ""));
        stager.ApplyFields();
        // Settings belong to no object, and the path of the last component would mislead in their
        // errors.
        ctx.ObjectPath.clear();
        if (auto s = doc.find("settings"); s != doc.end()) {
            LoadContext::Key k(ctx, "settings");
            if (!s->is_object()) ctx.Fail("expected an object");
            for (auto it = s->begin(); it != s->end(); ++it) {
                LoadContext::Key ks(ctx, it.key());
                Module* owner = nullptr;
                // There is no break, so the last module that claims a key is the one that checks
                // it. Modules must be in the world before the load, or their settings count as
                // unknown.
                for (const auto& m : world.modules_)
                    if (m->ClaimsSetting(it.key())) owner = m.get();
                if (!owner) ctx.Fail("unknown setting");
                // Checked before the swap, so a bad value is refused while the present scene
                // stands.
                owner->CheckSetting(it.key(), DataNode(&it.value()), ctx);
            }
            // A copy, since doc is taken apart on return.
            settings = std::make_unique<json>(*s);
        }
    } catch (const SceneError& e) {
        if (error) *error = e.what();
        return false;
    } catch (const std::bad_alloc&) {
        // Gives back the staged objects and settings first, because the message below needs memory
        // itself.
        roots.clear();
        settings.reset();
        if (error) *error = file + ": not enough memory to load it";
        return false;
    }
    std::string why;
    // The settings are handed over as a raw pointer, null when the file has none.
    if (!world.ReplaceScene(std::move(roots), sceneName, settings.release(), &why)) {
        if (error) *error = file + ": " + why;
        return false;
    }
    return true;
}

bool World::LoadScene(const std::string& name, std::string* error) {
    if (!SceneExists(name)) {
        if (error) *error = "no scene named \"" + name + "\" in " + contentDir_ + "/scenes";
        return false;
    }
    std::string path = ScenePath(name);
    // The size is tested before the text is read into memory.
    if (std::string why = TooLargeToRead(path, SceneBounds()); !why.empty()) {
        if (error) *error = path + ": " + why;
        return false;
    }
    std::string readError;
    std::optional<std::string> text;
    try {
        text = Files::ReadText(path, &readError);
    } catch (const std::bad_alloc&) {
        // text is still empty here, so this takes the same exit as a failed read.
        readError = path + ": not enough memory to load it";
    }
    if (!text) {
        if (error) *error = readError;
        return false;
    }
    return SceneLoader::Load(*this, *text, name, path, error);
}

bool World::LoadSceneFromText(const std::string& json, const std::string& name, std::string* error) {
    // No file is read; the made-up name labels messages, as in "test.scene.json: not enough memory
    // to load it" for the name "test".
    return SceneLoader::Load(*this, json, name, name + ".scene.json", error);
}

}  // namespace platform
