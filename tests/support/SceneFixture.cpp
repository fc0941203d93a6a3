/*
 * Sets up a headless world for a test and keeps state from leaking into the next one. Statics and
 * the data path are process-wide, so two fixtures must not live at once. The constructor readies
 * both before the world exists, and the destructor takes the world down first. Both LoadFixture
 * overloads end in LoadText, which turns a load error into a test failure.
 */
#include "tests/support/SceneFixture.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "game/Registry.h"

namespace vovo::test {

SceneFixture::SceneFixture(float dt) : SceneFixture(dt, std::string()) {}

SceneFixture::SceneFixture(float dt, const std::string& contentDir) : dt_(dt) {
    platform::Log::SetQuiet(true);
    RegisterTypes();
    ResetStatics();
    platform::Files::SetDataPath(dataDir_.Path());
    auto backend = std::make_unique<platform::HeadlessBackend>();
    // Taken before the move: the world owns the backend, and this pointer is valid only as long as
    // the world.
    backend_ = backend.get();
    platform::WorldOptions options;
    options.FixedDeltaTime = dt;
    options.ContentDir = contentDir;
    world_ = std::make_unique<platform::World>(std::move(backend), options);
}

SceneFixture::~SceneFixture() {
    // Reset by hand because dataDir_ is declared after world_ and would otherwise be destroyed
    // first. Statics are cleared afterwards, so nothing the world's teardown leaves in them
    // survives.
    world_.reset();
    ResetStatics();
    platform::Files::Flush();  // the worker is done with the folder before it goes
}

bool SceneFixture::LoadText(const std::string& json, const std::string& sceneName) {
    std::string text = json;
    size_t first = text.find_first_not_of(" \t\r\n");
    // A bare array `[{...}]` becomes `{"objects": [{...}]}`. Blank text has no first character to
    // test and goes to the loader as it is.
    if (first != std::string::npos && text[first] == '[') text = "{\"objects\": " + text + "}";
    error_.clear();
    bool ok = world_->LoadSceneFromText(text, sceneName, &error_);
    if (!ok) ADD_FAILURE() << "scene did not load: " << error_;
    return ok;
}

bool SceneFixture::LoadFixture(const std::string& name) {
    return LoadFixture(name, name);
}

bool SceneFixture::LoadFixture(const std::string& name, const std::string& sceneName) {
    std::string path = std::string(VOVO_TEST_FIXTURES) + "/" + name + ".scene.json";
    auto text = platform::Files::ReadText(path, &error_);
    if (!text) {
        ADD_FAILURE() << error_;
        return false;
    }
    return LoadText(*text, sceneName);
}

void SceneFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        world_->Frame(dt_);
}

void SceneFixture::StepSeconds(float seconds) {
    // The small tolerance absorbs rounding: at 1/60 a frame, half a second takes 30 frames, not a
    // 31st because the sum fell just short.
    double until = world_->GetTime().Now + seconds - 1e-6;
    // Bounds the loop when game time stands still, as scaled time can.
    int guard = 0;
    while (world_->GetTime().Now < until && ++guard < 10'000'000)
        world_->Frame(dt_);
}

}  // namespace vovo::test
