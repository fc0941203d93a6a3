/*
 * Computes the door and area links of a scene and stores them back in its JSON file. The file is
 * parsed and the same scene is loaded into the world, then each JSON object is paired with its
 * live object. Links already in the file go onto the live components, the AreaManager adds to
 * them, and the results replace the fields in the parsed document. That document is written out
 * last, so a failure at an earlier step leaves the file as it was.
 */
#include "world/areas/SceneWiring.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "world/areas/Area.h"
#include "world/areas/AreaLid.h"
#include "world/areas/AreaManager.h"
#include "world/areas/CeilingSurface.h"
#include "world/areas/FloorSurface.h"
#include "world/areas/WallSurface.h"
#include "world/doors/Door.h"

using Json = nlohmann::ordered_json;
using platform::Object;
using platform::Ref;

namespace {

// Each object of the file beside the object it became, matched by order and name.
void Pair(Json& objects, const std::vector<std::unique_ptr<Object>>& made,
          std::unordered_map<Object*, Json*>& out) {
    if (!objects.is_array()) return;
    for (size_t i = 0; i < objects.size() && i < made.size(); ++i) {
        Json& j = objects[i];
        Object* o = made[i].get();
        // Position alone would pair wrong objects if the loaded tree differed from the file, so
        // the name must agree too. On a mismatch the whole subtree is skipped, and its doors and
        // areas keep what the file says.
        if (!j.is_object() || j.value("name", std::string()) != o->Name()) {
            platform::Log::Warning("wiring: object " + o->Path() + " does not match its place in the file");
            continue;
        }
        out[o] = &j;
        if (j.contains("children")) Pair(j["children"], o->GetTransform().Children(), out);
    }
}

// Returns a pointer into the document itself, so that writing through it changes what is saved.
// The first component of the type wins.
Json* ComponentOf(Json& object, const char* type) {
    if (!object.contains("components")) return nullptr;
    for (Json& c : object["components"])
        if (c.value("type", std::string()) == type) return &c;
    return nullptr;
}

// An entry is left out if it has no "ref", its path finds no object, or that object lacks the
// component; the rest keep their order.
template <class T>
std::vector<Ref<T>> ReadList(platform::World& world, const Json& component, const char* field) {
    std::vector<Ref<T>> out;
    if (!component.contains(field) || !component[field].is_array()) return out;
    for (const Json& r : component[field]) {
        if (!r.is_object() || !r.contains("ref")) continue;
        if (Object* o = world.Find(r["ref"].get<std::string>()))
            if (T* t = o->GetComponent<T>()) out.push_back(t);
    }
    return out;
}

Json RefTo(platform::World& world, platform::Component* c, const char* type) {
    Object& o = c->GetObject();
    std::string path = o.Path();
    // A reference is stored as a path, and the lookup yields a single object for it. If that is a
    // different object, the link would load wrongly, so this warns but still writes it.
    if (world.Find(path) != &o)
        platform::Log::Warning("wiring: the path " + path +
                               " names another object first; give it a unique name");
    return Json{{"ref", path}, {"component", type}};
}

template <class T>
Json RefList(platform::World& world, const std::vector<Ref<T>>& list, const char* type) {
    Json out = Json::array();
    for (const auto& r : list)
        if (r) out.push_back(RefTo(world, r.Get(), type));
    return out;
}

// Four decimals keep float noise out of the file: 0.1f, which widens to 0.10000000149, becomes
// 0.1. A tiny negative such as -0.00001 rounds to -0.0, and the comparison turns that into 0.0.
double Rounded(float v) {
    double r = std::round(static_cast<double>(v) * 10000.0) / 10000.0;
    return r == 0 ? 0.0 : r;  // no "-0.0"
}

}  // namespace

namespace SceneWiring {

// Letters, digits, "_", "-" and "." are allowed, without a leading dot or two dots in a row.
// "Level_1.b" passes; "a/b" and "a..b" do not, so a name cannot lead to another folder.
bool IsSceneName(const std::string& name) {
    if (name.empty() || name[0] == '.') return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') return false;
    return name.find("..") == std::string::npos;
}

bool WireSceneFile(platform::World& world, const std::string& sceneName, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!IsSceneName(sceneName)) return fail("not a scene name: \"" + sceneName + "\"");
    std::string path = world.ScenePath(sceneName);
    std::string readError;
    auto text = platform::Files::ReadText(path, &readError);
    if (!text) return fail(path + ": " + readError);
    // With exceptions switched off, a syntax error gives a discarded value, which the next line
    // turns into an ordinary failure.
    Json file = Json::parse(*text, nullptr, false);
    if (file.is_discarded() || !file.is_object()) return fail(path + ": not a JSON object");
    std::string loadError;
    if (!world.LoadScene(sceneName, &loadError)) return fail(loadError);

    // The pointers here refer to elements of the parsed arrays. They stay valid because later
    // steps only set fields inside components and never resize the arrays holding them.
    std::unordered_map<Object*, Json*> paired;
    Pair(file["objects"], world.Roots(), paired);
    std::vector<std::pair<Door*, Json*>> doors;
    std::vector<std::pair<Area*, Json*>> areas;
    // The map has no fixed order, but that does not reach the file, since each result goes back to
    // its own component.
    for (auto& [object, json] : paired) {
        if (Door* d = object->GetComponent<Door>())
            if (Json* c = ComponentOf(*json, "Door")) {
                // Loads the existing links first, because wiring only adds to ConnectingAreas and
                // Neighbors. The lids, surfaces and centre need no such step, as they are computed
                // anew.
                d->ConnectingAreas = ReadList<Area>(world, *c, "ConnectingAreas");
                doors.emplace_back(d, c);
            }
        if (Area* a = object->GetComponent<Area>())
            if (Json* c = ComponentOf(*json, "Area")) {
                a->Neighbors = ReadList<Area>(world, *c, "Neighbors");
                areas.emplace_back(a, c);
            }
    }
    AreaManager* manager = world.FindObjectOfType<AreaManager>();
    if (!manager) return fail(sceneName + " has no AreaManager");
    manager->initializeDoorsAndAreas();

    // Each field is overwritten even when its list is empty, so references that no longer resolve
    // disappear from the file.
    for (auto& [door, json] : doors)
        (*json)["ConnectingAreas"] = RefList(world, door->ConnectingAreas, "Area");
    for (auto& [area, json] : areas) {
        Json& c = *json;
        c["Neighbors"] = RefList(world, area->Neighbors, "Area");
        c["AreaLids"] = RefList(world, area->AreaLids, "AreaLid");
        c["CeilingSurfaces"] = RefList(world, area->CeilingSurfaces, "CeilingSurface");
        c["WallSurfaces"] = RefList(world, area->WallSurfaces, "WallSurface");
        c["FloorSurfaces"] = RefList(world, area->FloorSurfaces, "FloorSurface");
        const auto& p = area->CenterPosition;
        c["CenterPosition"] = Json::array({Rounded(p.x), Rounded(p.y), Rounded(p.z)});
    }
    std::string writeError;
    if (!platform::Files::WriteText(path, file.dump(2) + "\n", &writeError))
        return fail(path + ": " + writeError);
    platform::Log::Info("wired " + sceneName + ": " + std::to_string(doors.size()) + " doors, " +
                        std::to_string(areas.size()) + " areas");
    return true;
}

}  // namespace SceneWiring
