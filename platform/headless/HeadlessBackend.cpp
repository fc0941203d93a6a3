/*
 * Feeds scripted and test-made input into an input tracker, one frame at a time. Events come by
 * two routes: the public calls queue them for the next poll, and a JSON script is parsed, checked
 * in full and stored by frame number. Apply then opens a tracker frame, plays that frame's script
 * events, drains the queue and closes the frame. Both routes share one event record and one
 * dispatcher, so a scripted touch and a called one reach the tracker the same way.
 */
#include "platform/headless/HeadlessBackend.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <new>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/core/Files.h"
#include "platform/core/JsonText.h"

namespace platform {

void ScriptedInput::TouchDown(int id, Vec2 p) {
    immediate_.push_back({Event::Kind::TouchDown, id, p});
}
void ScriptedInput::TouchMove(int id, Vec2 p) {
    immediate_.push_back({Event::Kind::TouchMove, id, p});
}
void ScriptedInput::TouchUp(int id) {
    // The position keeps its default here, since ApplyEvent passes only the id on for a lift.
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

void ScriptedInput::KeyDown(Key key) {
    // KeyCode sits behind Id and At in the event, so it is set by name rather than by position.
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

namespace {

using nlohmann::json;

JsonBounds ScriptBounds() {
    JsonBounds b;
    b.Kind = "an input script";
    b.MaxBytes = kMaxInputScriptBytes;
    b.MaxValues = kMaxInputScriptValues;
    // A valid script nests four containers deep: the root object, the event list, an event and its
    // "at" pair.
    b.MaxDepth = 16;
    return b;
}

// "event 3 (frame 62): ", or "event 3: " while its frame is not known to be good.
std::string EventName(size_t index, const json* event) {
    // The index counts from 0 and the message from 1, so index 2 reads "event 3".
    std::string name = "event " + std::to_string(index + 1);
    // A null or non-object event still gets a name, only without its frame.
    if (event && event->is_object())
        if (auto f = event->find("frame"); f != event->end() && f->is_number_unsigned() &&
                                           f->get<uint64_t>() >= 1 && f->get<uint64_t>() <= kLastScriptFrame)
            name += " (frame " + std::to_string(f->get<uint64_t>()) + ")";
    return name + ": ";
}

// The keys each kind of event takes, besides "frame".
const std::vector<std::string>& KeysOf(const std::string& kind) {
    // Static, so the reference handed back outlives the call.
    static const std::vector<std::string> touch = {"touch", "phase", "at"}, mouse = {"mouse", "at"},
                                          key = {"key", "phase"}, axis = {"axis", "value"};
    // Whatever is not touch, mouse or key gets the axis list; ReadScript passes only the four
    // kinds it has matched.
    return kind == "touch" ? touch : kind == "mouse" ? mouse : kind == "key" ? key : axis;
}

}  // namespace

bool ScriptedInput::LoadScriptFile(const std::string& path, std::string* error) {
    // An empty answer means the file is within the bounds.
    if (std::string why = TooLargeToRead(path, ScriptBounds()); !why.empty()) {
        if (error) *error = why;
        return false;
    }
    // LoadScript handles its own memory failure; this guard is for reading the text.
    try {
        auto text = Files::ReadText(path, error);
        return text && LoadScript(*text, error);
    } catch (const std::bad_alloc&) {
        if (error) *error = "not enough memory to load it";
        return false;
    }
}

bool ScriptedInput::LoadScript(const std::string& text, std::string* error) {
    try {
        // ReadScript may throw part way through, yet script_ is assigned only at its end, so a
        // failed load leaves the earlier script in place.
        return ReadScript(text, error);
    } catch (const std::bad_alloc&) {
        if (error) *error = "not enough memory to load it";
        return false;
    }
}

// Works in three passes: parse the text, turn each event into a local map entry, then check the
// touches in playing order. Only a script that passes them all replaces script_.
bool ScriptedInput::ReadScript(const std::string& text, std::string* error) {
    // Returns false so that a refusal is a single return statement; error may be null.
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    json doc;
    JsonProblem problem;
    bool read = ReadJsonText(text, ScriptBounds(), doc, problem);
    // Whatever was built is dropped leaf first: memory may have run out.
    struct Drop {
        // The guard is declared after doc, so it runs before doc's own destructor, on an early
        // return as well as on a thrown bad_alloc.
        json& Doc;
        ~Drop() { DismantleJson(Doc); }
    } drop{doc};
    if (!read) {
        // A key given twice inside an event names the event.
        const auto& path = problem.Path;
        size_t index = 0;
        auto entry = [&](const std::string& segment) {  // "[12]", a list's entry (a key may look alike)
            // Accepts digits only, right up to the bracket: "[12]" sets index to 12, while "[1x]"
            // stops early and "[]" is too short.
            if (segment.size() < 3 || segment.front() != '[' || segment.back() != ']') return false;
            const char* end = segment.data() + segment.size() - 1;
            auto [p, ec] = std::from_chars(segment.data() + 1, end, index);
            return ec == std::errc() && p == end;
        };
        // Three segments mean a key directly inside an event: "events", "[2]", "at" is reported as
        // event 3 with "at" given twice.
        if (problem.GivenTwice && path.size() == 3 && path[0] == "events" && entry(path[1])) {
            // The text is parsed again with doubled keys tolerated, only to find the event's frame
            // for the message. If that tree lacks the expected shape, the name goes without a
            // frame.
            JsonBounds twice = ScriptBounds();
            twice.RefuseTwice = false;
            JsonProblem ignored;
            json whole;
            ReadJsonText(text, twice, whole, ignored);
            const json* event = whole.is_object() && whole.contains("events") && whole["events"].is_array() &&
                                        index < whole["events"].size()
                                    ? &whole["events"][index]
                                    : nullptr;
            std::string name = EventName(index, event);
            // The event pointer leads into this tree, so the name is built before it is taken
            // apart.
            DismantleJson(whole);
            return fail(name + "\"" + path[2] + "\" given twice");
        }
        return fail(problem.Text);
    }
    // The contains test comes before the indexing, which would insert a null "events" into doc. An
    // empty list passes and loads a script with no events.
    if (!doc.is_object() || !doc.contains("events") || !doc["events"].is_array())
        return fail("an input script is {\"events\": [...]}");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "events")
            return fail("unknown key \"" + it.key() + "\" (an input script is {\"events\": [...]})");
    // Entries with equal frames keep their insertion order, so events of one frame play in file
    // order even when the file lists its frames out of order.
    std::multimap<uint64_t, Event> script;
    std::vector<std::pair<uint64_t, size_t>>
        touches;  // (frame, index) of each touch event, for the order check
    const json& events = doc["events"];
    for (size_t index = 0; index < events.size(); ++index) {
        const json& j = events[index];
        const std::string where = EventName(index, &j);
        if (!j.is_object()) return fail(where + "an event is an object");
        auto frameIt = j.find("frame");
        // The type is tested before the value is read; -1 and 1.0 are refused because neither
        // parses as an unsigned integer.
        if (frameIt == j.end() || !frameIt->is_number_unsigned() || frameIt->get<uint64_t>() < 1 ||
            frameIt->get<uint64_t>() > kLastScriptFrame)
            return fail(where + "needs a \"frame\" number from 1 to " + std::to_string(kLastScriptFrame));
        const uint64_t frame = frameIt->get<uint64_t>();
        std::string kind;
        // The first match decides the kind. An event with both "touch" and "key" counts as a
        // touch, and the key check below then refuses "key".
        for (const char* k : {"touch", "mouse", "key", "axis"})
            if (j.contains(k)) {
                kind = k;
                break;
            }
        if (kind.empty()) return fail(where + "expected \"touch\", \"mouse\", \"key\" or \"axis\"");
        const std::vector<std::string>& keys = KeysOf(kind);
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "frame" && std::find(keys.begin(), keys.end(), it.key()) == keys.end())
                return fail(where + "unknown key \"" + it.key() + "\" in a " + kind + " event");
        Event e{};
        // The number test must come first: get throws a type error on other values, and LoadScript
        // catches only bad_alloc. The 1e9 limit keeps the later narrowing to float in range.
        auto finite = [](const json& v) {
            return v.is_number() && std::isfinite(v.get<double>()) && std::abs(v.get<double>()) <= 1e9;
        };
        auto at = [&](Vec2& out) {
            // A missing "at" is accepted and leaves the event's default position.
            if (!j.contains("at")) return true;
            const auto& a = j["at"];
            if (!a.is_array() || a.size() != 2 || !finite(a[0]) || !finite(a[1])) return false;
            out = {a[0].get<float>(), a[1].get<float>()};
            return true;
        };
        if (j.contains("phase") && !j["phase"].is_string()) return fail(where + "\"phase\" is a text");
        // A missing phase becomes empty text, which the touch and key branches refuse as matching
        // none of their phases.
        std::string phase = j.contains("phase") ? j["phase"].get<std::string>() : "";
        if (kind == "touch") {
            const auto& touch = j["touch"];
            // The range is checked in 64 bits before the narrowing to int, which could otherwise
            // turn 4294967297 into finger 1.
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
            touches.push_back({frame, index});
        } else if (kind == "mouse") {
            // A value that is not text becomes empty and falls through to the same refusal as an
            // unknown word.
            std::string m = j["mouse"].is_string() ? j["mouse"].get<std::string>() : "";
            if (m == "down")
                e.What = Event::Kind::MouseDown;
            else if (m == "move")
                e.What = Event::Kind::MouseMove;
            else if (m == "up")
                e.What = Event::Kind::MouseUp;
            else
                return fail(where + "\"mouse\" is \"down\", \"move\" or \"up\"");
            // Checked for "up" as well, though ApplyEvent does not pass a position on for it.
            if (!at(e.At)) return fail(where + "\"at\" is [x, y]");
        } else if (kind == "key") {
            if (!j["key"].is_string()) return fail(where + "\"key\" is a key name");
            e.KeyCode = KeyFromName(j["key"].get<std::string>());
            // Key::Count stands for a name that matched no key.
            if (e.KeyCode == Key::Count) return fail(where + "unknown key name " + j["key"].dump());
            if (phase == "down")
                e.What = Event::Kind::KeyDown;
            else if (phase == "up")
                e.What = Event::Kind::KeyUp;
            else
                return fail(where + "a key phase is \"down\" or \"up\"");
        } else {
            e.What = Event::Kind::Axis;
            e.Axis = j["axis"].is_string() ? j["axis"].get<std::string>() : "";
            // With only these two names let through, ApplyEvent can tell them apart by a single
            // comparison.
            if (e.Axis != "Horizontal" && e.Axis != "Vertical")
                return fail(where + "the axes are Horizontal and Vertical");
            if (!j.contains("value") || !finite(j["value"])) return fail(where + "an axis needs a \"value\"");
            e.Value = j["value"].get<float>();
        }
        script.emplace(frame, e);
    }
    // The touches as they will arrive (by frame, and in the file's order within one): a finger
    // moves or lifts only while it is down.
    std::stable_sort(touches.begin(), touches.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Holds the fingers down at this point of the replay. A down at frame 1, an up at 9 and a move
    // at 5 listed last pass, because sorting puts the move between them. Fingers still down at the
    // end are accepted.
    std::set<int> down;
    for (const auto& [frame, index] : touches) {
        const json& j = events[index];
        // Both lookups rely on the first loop, which has already proved the keys present and of
        // the right type.
        const int finger = j["touch"].get<int>();
        const std::string phase = j["phase"].get<std::string>();
        if (phase == "down") {
            down.insert(finger);
        } else if (!down.count(finger)) {
            return fail(EventName(index, &j) + (phase == "up" ? "an" : "a") + " \"" + phase +
                        "\" for finger " + std::to_string(finger) + ", which is not down");
        } else if (phase == "up") {
            down.erase(finger);
        }
    }
    // Replaces the earlier script whole. Queued events, the tracker's state and the backend's
    // frame count stay as they are, so events for frames already polled do not play.
    script_ = std::move(script);
    return true;
}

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
            // The tracker takes a flag instead of a name: true for Horizontal.
            tracker_.SetAxis(e.Axis == "Horizontal", e.Value);
            break;
    }
}

void ScriptedInput::Apply(InputState& s, uint64_t frame) {
    tracker_.BeginFrame(s);
    // A frame without events gives an empty range. Entries are not removed, so applying the same
    // frame number twice would play them twice.
    auto [from, to] = script_.equal_range(frame);
    for (auto it = from; it != to; ++it)
        ApplyEvent(it->second);
    // Queued calls come after the script, so within a frame they have the last word.
    for (const Event& e : immediate_)
        ApplyEvent(e);
    // Emptied so that each call takes effect in one poll only.
    immediate_.clear();
    tracker_.EndFrame();
    // Written at each poll, so a change through SetTouchSupported shows from the next one.
    s.TouchSupported = touchSupported_;
}

}  // namespace platform
