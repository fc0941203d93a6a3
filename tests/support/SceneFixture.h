// SceneFixture: a world on the headless backend for one test. It loads a scene (a fixture file or
// inline JSON) through the real loader, steps frames with a fixed frame time, injects touches and
// keys, and reads the captured log.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/support/TempFolder.h"

namespace vovo::test {

class SceneFixture {
public:
    explicit SceneFixture(float dt = 1.0f / 60.0f);
    // Scenes loaded by name come from contentDir's scenes/ (see ContentFolder).
    SceneFixture(float dt, const std::string& contentDir);
    ~SceneFixture();

    // Inline JSON: a whole scene file, or just the array of objects. Fails the test on a load error.
    bool LoadText(const std::string& json, const std::string& sceneName = "TestScene");
    // A file tests/fixtures/<name>.scene.json.
    bool LoadFixture(const std::string& name);
    // The same fixture loaded under another scene name (save files are named after the scene).
    bool LoadFixture(const std::string& name, const std::string& sceneName);
    std::string LastError() const { return error_; }

    void Step(int frames = 1);
    // Steps until at least this much scaled game time has passed.
    void StepSeconds(float seconds);

    platform::World& World() { return *world_; }
    platform::ScriptedInput& Input() { return backend_->Input(); }
    platform::HeadlessBackend& Backend() { return *backend_; }
    platform::LogCapture& Log() { return log_; }
    platform::Object* Find(const std::string& nameOrPath) { return world_->Find(nameOrPath); }
    // A fresh data folder for save files, removed with the fixture.
    const std::string& DataDir() const { return dataDir_.Path(); }
    float Dt() const { return dt_; }

private:
    platform::LogCapture log_;
    platform::HeadlessBackend* backend_;
    std::unique_ptr<platform::World> world_;
    TempFolder dataDir_{"vovo-test"};
    std::string error_;
    float dt_;
};

}  // namespace vovo::test
