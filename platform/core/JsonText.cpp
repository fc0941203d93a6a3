/*
 * Turns JSON text into a tree by parsing the same string twice. ReadJsonText checks the size, runs
 * StrictJsonCheck over the text to enforce JsonBounds, and lets TreeBuilder build once that pass
 * has succeeded. The order matters: the second pass repeats none of the limits, and the depth
 * already checked also bounds the recursion when DismantleJson takes the new tree apart. Failures
 * come back as false with a JsonProblem. When memory runs out, the partial tree is emptied before
 * returning.
 */
#include "platform/core/JsonText.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <set>

#include <nlohmann/json.hpp>

namespace platform {

namespace {

using nlohmann::json;

// The first pass: no tree, a few bytes a level of nesting.
class StrictJsonCheck final : public nlohmann::json_sax<json> {
public:
    explicit StrictJsonCheck(const JsonBounds& bounds) : bounds_(bounds) {}

    JsonProblem Problem;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(false); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    // The key goes into Segment before the duplicate test, so the reported path ends in the
    // repeated key: in {"a":1,"a":2} the second insert fails and Path is "a".
    bool key(string_t& k) override {
        Level& l = levels_.back();
        l.Segment = k;
        if (bounds_.RefuseTwice && !l.Keys.insert(k).second) {
            Problem.GivenTwice = true;
            return Fail("given twice in one object");
        }
        return true;
    }
    // Called for syntax errors. A handler that returns false stops the parse without this call, so
    // the text set by Fail or TooMany stays.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        Problem.Text = std::string("not valid JSON: ") + e.what();
        return false;
    }

private:
    // One open list or object. Segment is the key or "[i]" of the entry being read, so the
    // segments from the bottom of the stack up spell the current position.
    struct Level {
        bool Array = false;
        bool Counted = false;  // a list whose object entries are counted
        size_t Index = 0;
        std::string Segment;
        std::set<std::string> Keys;
    };

    bool Fail(const std::string& why) {
        for (const Level& l : levels_)
            if (!l.Segment.empty()) Problem.Path.push_back(l.Segment);
        Problem.Text = Where() + ": " + why;
        return false;
    }
    // These limits count over the whole document, so no Path is filled in, unlike in Fail.
    bool TooMany(size_t most, const std::string& what) {
        Problem.Text = "more than " + std::to_string(most) + " " + what + "; " + bounds_.Kind +
                       " holds at most " + std::to_string(most);
        return false;
    }
    // Lists and objects are counted here too, through Open. Inside a list this also names the
    // entry, so a failure deeper down can point at it: the third entry gets "[2]" and Index
    // becomes 3. With MaxValues 0 the first value is already refused.
    bool Value() {
        if (++values_ > bounds_.MaxValues) return TooMany(bounds_.MaxValues, "values");
        if (!levels_.empty() && levels_.back().Array)
            levels_.back().Segment = "[" + std::to_string(levels_.back().Index++) + "]";
        return true;
    }
    bool Open(bool array) {
        // Runs first so that the parent's Segment already names this container if the depth test
        // fails. With MaxDepth 512 the 513th open level is refused.
        if (!Value()) return false;
        if (levels_.size() >= bounds_.MaxDepth)
            return Fail("nests deeper than " + std::to_string(bounds_.MaxDepth) + " levels");
        if (!array && !levels_.empty() && levels_.back().Counted && ++counted_ > bounds_.MaxCounted)
            return TooMany(bounds_.MaxCounted, bounds_.CountedName);
        // A list is counted when it sits directly under a listed key. With "objects" listed,
        // {"objects":[{},{}]} adds 2, while {"objects":[[{}]]} adds none, because the inner list's
        // parent is itself a list.
        bool counted = array && levels_.size() >= 1 && !levels_.back().Array &&
                       std::find(bounds_.CountedLists.begin(), bounds_.CountedLists.end(),
                                 levels_.back().Segment) != bounds_.CountedLists.end();
        levels_.push_back({array, counted, 0, {}, {}});
        return true;
    }
    bool Close() {
        levels_.pop_back();
        return true;
    }
    // "key \"objects[0].children[2].name\"", shortened in the middle when it is long.
    std::string Where() const {
        std::string w;
        for (const Level& l : levels_) {
            if (l.Segment.empty()) continue;
            if (!w.empty() && l.Segment[0] != '[') w += '.';
            w += l.Segment;
        }
        // A path over 160 bytes becomes 143: 70 from each end and three dots, keeping the
        // outermost and innermost keys.
        if (w.size() > 160) w = w.substr(0, 70) + "..." + w.substr(w.size() - 70);
        return "key \"" + w + "\"";
    }

    const JsonBounds& bounds_;
    std::vector<Level> levels_;
    size_t values_ = 0, counted_ = 0;
};

// The library's own tree builder, stopped (not unwound) when memory runs out, so that the part
// built so far stays whole for DismantleJson.
class TreeBuilder {
public:
    // The false makes dom_ answer a syntax error by returning false instead of throwing.
    explicit TreeBuilder(json& doc) : dom_(doc, false) {}
    bool OutOfMemory = false;

    bool null() {
        return Guard([&] { return dom_.null(); });
    }
    bool boolean(bool v) {
        return Guard([&] { return dom_.boolean(v); });
    }
    bool number_integer(json::number_integer_t v) {
        return Guard([&] { return dom_.number_integer(v); });
    }
    bool number_unsigned(json::number_unsigned_t v) {
        return Guard([&] { return dom_.number_unsigned(v); });
    }
    bool number_float(json::number_float_t v, const json::string_t& s) {
        return Guard([&] { return dom_.number_float(v, s); });
    }
    bool string(json::string_t& v) {
        return Guard([&] { return dom_.string(v); });
    }
    bool binary(json::binary_t& v) {
        return Guard([&] { return dom_.binary(v); });
    }
    bool start_object(std::size_t n) {
        return Guard([&] { return dom_.start_object(n); });
    }
    bool key(json::string_t& k) {
        return Guard([&] { return dom_.key(k); });
    }
    bool end_object() {
        return Guard([&] { return dom_.end_object(); });
    }
    bool start_array(std::size_t n) {
        return Guard([&] { return dom_.start_array(n); });
    }
    bool end_array() {
        return Guard([&] { return dom_.end_array(); });
    }
    template <class Exception>
    bool parse_error(std::size_t at, const std::string& token, const Exception& e) {
        return dom_.parse_error(at, token, e);
    }

private:
    // Returning false ends the parse at this event. The flag tells this stop apart from a syntax
    // error, which also yields false.
    template <class F>
    bool Guard(F&& f) {
        try {
            return f();
        } catch (const std::bad_alloc&) {
            OutOfMemory = true;
            return false;
        }
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
};

bool OutOfMemory(json& doc, JsonProblem& problem) {
    DismantleJson(doc);
    problem = {};
    problem.Text = "not enough memory to load it";
    problem.OutOfMemory = true;
    return false;
}

}  // namespace

std::string ByteSize(size_t bytes) {
    // Adding half a megabyte before the shift rounds to the nearest: 1600000 + 524288 = 2124288,
    // shifted by 20 gives 2 MB.
    return std::to_string(bytes) + " bytes (" + std::to_string((bytes + (1u << 19)) >> 20) + " MB)";
}

std::string TooLargeToRead(const std::string& path, const JsonBounds& bounds) {
    std::error_code ec;
    // The error_code overloads report trouble without throwing. A missing path or a folder gives
    // an empty answer, as does a size that cannot be read.
    if (!std::filesystem::is_regular_file(path, ec)) return {};
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size <= bounds.MaxBytes) return {};
    return "the file is " + ByteSize(static_cast<size_t>(size)) + "; " + bounds.Kind + " is at most " +
           ByteSize(bounds.MaxBytes);
}

bool ReadJsonText(const std::string& text, const JsonBounds& bounds, json& doc, JsonProblem& problem) {
    problem = {};
    if (text.size() > bounds.MaxBytes) {
        problem.Text = "the text is " + ByteSize(text.size()) + "; " + bounds.Kind + " is at most " +
                       ByteSize(bounds.MaxBytes);
        return false;
    }
    try {
        StrictJsonCheck check(bounds);
        if (!json::sax_parse(text, &check)) {
            // A refusal here leaves doc as the caller passed it, since building has not begun.
            problem = std::move(check.Problem);
            if (problem.Text.empty()) problem.Text = "not valid JSON";
            return false;
        }
    } catch (const std::bad_alloc&) {
        return OutOfMemory(doc, problem);
    }
    try {
        TreeBuilder builder(doc);
        const bool read = json::sax_parse(text, &builder);
        // Tested before read: running out of memory also makes sax_parse return false and would
        // otherwise be reported as bad JSON.
        if (builder.OutOfMemory) return OutOfMemory(doc, problem);
        if (!read || doc.is_discarded()) {
            DismantleJson(doc);
            // DismantleJson leaves an empty list or object behind, so this sets doc back to null.
            doc = json();
            problem.Text = "not valid JSON";
            return false;
        }
    } catch (const std::bad_alloc&) {
        return OutOfMemory(doc, problem);
    }
    return true;
}

// The library's destructor moves the children of a non-empty container onto a heap-allocated
// stack. Emptying the children first means each destructor meets an empty container and has
// nothing to allocate for. Recursion goes one call deeper per nesting level; scalars are left
// alone.
void DismantleJson(json& doc) noexcept {
    if (doc.is_array()) {
        auto& list = doc.get_ref<json::array_t&>();
        for (json& v : list)
            DismantleJson(v);
        list.clear();
    } else if (doc.is_object()) {
        auto& object = doc.get_ref<json::object_t&>();
        for (auto& [key, v] : object)
            DismantleJson(v);
        object.clear();
    }
}

}  // namespace platform
