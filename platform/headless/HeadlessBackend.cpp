/*
 * Queues direct calls and parsed script events, then replays them into the tracker one frame at a
 * time. Direct calls append to immediate_, while LoadScript fills script_, keyed by frame number.
 * Apply opens the frame on the tracker, feeds it that frame's script events and then the queued
 * ones through ApplyEvent, and closes the frame. Queued events are dropped once applied; script
 * events stay in the map, so only the frame number decides when they run.
 */
#include "platform/headless/HeadlessBackend.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace platform {

void ScriptedInput::TouchDown(int id, Vec2 p) {
    immediate_.push_back({Event::Kind::TouchDown, id, p});
}
void ScriptedInput::TouchMove(int id, Vec2 p) {
    immediate_.push_back({Event::Kind::TouchMove, id, p});
}
// The position keeps its default, because ApplyEvent passes only the finger id on release.
void ScriptedInput::TouchUp(int id) {
    immediate_.push_back({Event::Kind::TouchUp, id});
}
void ScriptedInput::MouseMove(Vec2 p) {
    immediate_.push_back({Event::Kind::MouseMove, 0, p});
}
void ScriptedInput::MouseDown(Vec2 p) {
    immediate_.push_back({Event::Kind::MouseDown, 0, p});
}
void ScriptedInput::MouseUp() {
    immediate_.push_back({Event::Kind::MouseUp});
}

// Key events set KeyCode by name because Id and At come before it in the struct.
void ScriptedInput::KeyDown(Key key) {
    Event e{Event::Kind::KeyDown};
    e.KeyCode = key;
    immediate_.push_back(e);
}

void ScriptedInput::KeyUp(Key key) {
    Event e{Event::Kind::KeyUp};
    e.KeyCode = key;
    immediate_.push_back(e);
}

void ScriptedInput::SetAxis(const std::string& name, float value) {
    Event e{Event::Kind::Axis};
    e.Axis = name;
    e.Value = value;
    immediate_.push_back(e);
}

// Builds the whole script in a local map and moves it into script_ only after the last event
// passes. A failure therefore leaves the earlier script in place, and a success replaces it rather
// than adding to it. error may be null.
bool ScriptedInput::LoadScript(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // The false argument turns parse exceptions off: bad JSON gives a discarded value, which the
    // next check catches.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("events") || !doc["events"].is_array())
        return fail("an input script is {\"events\": [...]}");
    // Several events may share a frame. A multimap keeps equal keys in insertion order, so a down
    // and a move both at frame 5 replay in file order.
    std::multimap<uint64_t, Event> script;
    size_t index = 0;
    for (const auto& j : doc["events"]) {
        // Events are counted from 0 in messages, so the first is "event 0".
        std::string where = "event " + std::to_string(index++) + ": ";
        if (!j.is_object() || !j.contains("frame") || !j["frame"].is_number_unsigned())
            return fail(where + "needs a \"frame\" number");
        uint64_t frame = j["frame"].get<uint64_t>();
        Event e{};
        // The bound of 1e9 keeps values well inside the range of float, which they are converted
        // to later.
        auto finite = [](const nlohmann::json& v) {
            return v.is_number() && std::isfinite(v.get<double>()) && std::abs(v.get<double>()) <= 1e9;
        };
        // A missing "at" is accepted and leaves the position at its default, so an "up" event can
        // omit it. One that is present must hold exactly two finite numbers.
        auto at = [&](Vec2& out) {
            if (!j.contains("at")) return true;
            const auto& a = j["at"];
            if (!a.is_array() || a.size() != 2 || !finite(a[0]) || !finite(a[1])) return false;
            out = {a[0].get<float>(), a[1].get<float>()};
            return true;
        };
        // The type is checked first because get<std::string> throws on anything else. A missing
        // phase becomes "", which matches no branch below, so touch and key events without one are
        // refused.
        if (j.contains("phase") && !j["phase"].is_string()) return fail(where + "\"phase\" is a text");
        std::string phase = j.contains("phase") ? j["phase"].get<std::string>() : "";
        // The first of touch, mouse, key and axis that is present decides the event's kind; any
        // later ones are ignored.
        if (j.contains("touch")) {
            const auto& touch = j["touch"];
            // The range is tested at 64 bits, before narrowing to int, so a huge number cannot
            // wrap into a valid finger id.
            if (!touch.is_number_integer() || touch.get<int64_t>() < 0 || touch.get<int64_t>() > 1000)
                return fail(where + "\"touch\" is a finger number from 0 to 1000");
            e.Id = touch.get<int>();
            if (phase == "down")
                e.What = Event::Kind::TouchDown;
            else if (phase == "move")
                e.What = Event::Kind::TouchMove;
            else if (phase == "up")
                e.What = Event::Kind::TouchUp;
            else
                return fail(where + "a touch phase is \"down\", \"move\" or \"up\"");
            if (!at(e.At)) return fail(where + "\"at\" is [x, y]");
        } else if (j.contains("mouse")) {
            std::string m = j["mouse"].is_string() ? j["mouse"].get<std::string>() : "";
            if (m == "down")
                e.What = Event::Kind::MouseDown;
            else if (m == "move")
                e.What = Event::Kind::MouseMove;
            else if (m == "up")
                e.What = Event::Kind::MouseUp;
            else
                return fail(where + "\"mouse\" is \"down\", \"move\" or \"up\"");
            if (!at(e.At)) return fail(where + "\"at\" is [x, y]");
        } else if (j.contains("key")) {
            // Key::Count stands for no key: a value that is not a string and a Key::Count from
            // KeyFromName end in the same error.
            e.KeyCode = j["key"].is_string() ? KeyFromName(j["key"].get<std::string>()) : Key::Count;
            if (e.KeyCode == Key::Count) return fail(where + "unknown key");
            if (phase == "down")
                e.What = Event::Kind::KeyDown;
            else if (phase == "up")
                e.What = Event::Kind::KeyUp;
            else
                return fail(where + "a key phase is \"down\" or \"up\"");
        } else if (j.contains("axis")) {
            e.What = Event::Kind::Axis;
            e.Axis = j["axis"].is_string() ? j["axis"].get<std::string>() : "";
            if (e.Axis != "Horizontal" && e.Axis != "Vertical")
                return fail(where + "the axes are Horizontal and Vertical");
            if (!j.contains("value") || !finite(j["value"])) return fail(where + "an axis needs a \"value\"");
            e.Value = j["value"].get<float>();
        } else {
            return fail(where + "expected \"touch\", \"mouse\", \"key\" or \"axis\"");
        }
        script.emplace(frame, e);
    }
    script_ = std::move(script);
    return true;
}

// Script and queued events share this path, so a replayed touch acts on the tracker just as a
// direct call does.
void ScriptedInput::ApplyEvent(const Event& e) {
    switch (e.What) {
        case Event::Kind::TouchDown:
            tracker_.TouchDown(e.Id, e.At, e.Id);
            break;
        case Event::Kind::TouchMove:
            tracker_.TouchMove(e.Id, e.At);
            break;
        case Event::Kind::TouchUp:
            tracker_.TouchUp(e.Id);
            break;
        case Event::Kind::MouseMove:
            tracker_.MouseMove(e.At);
            break;
        case Event::Kind::MouseDown:
            tracker_.MouseButton(true, e.At);
            break;
        case Event::Kind::MouseUp:
            tracker_.MouseButton(false);
            break;
        case Event::Kind::KeyDown:
            tracker_.KeyEvent(e.KeyCode, true);
            break;
        case Event::Kind::KeyUp:
            tracker_.KeyEvent(e.KeyCode, false);
            break;
        case Event::Kind::Axis:
            // The tracker takes the axis as a bool. For script events false can only mean
            // Vertical, since LoadScript refuses other names.
            tracker_.SetAxis(e.Axis == "Horizontal", e.Value);
            break;
    }
}

// Events must reach the tracker between BeginFrame and EndFrame. HeadlessBackend raises its frame
// counter before calling this, so its first frame is 1.
void ScriptedInput::Apply(InputState& s, uint64_t frame) {
    tracker_.BeginFrame(s);
    // Only events keyed to exactly this frame match; those of a skipped frame are not caught up
    // later.
    auto [from, to] = script_.equal_range(frame);
    for (auto it = from; it != to; ++it)
        ApplyEvent(it->second);
    // Queued events come after the script's, so a direct call has the last word within a frame.
    for (const Event& e : immediate_)
        ApplyEvent(e);
    // Without this, each queued event would be applied again at every later poll.
    immediate_.clear();
    tracker_.EndFrame();
    s.TouchSupported = touchSupported_;
}

}  // namespace platform
