#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/ComponentReference.h"
#include "game/Registry.h"
#include "platform/core/Files.h"
#include "platform/core/TypeInfo.h"

namespace {

// The first line where two texts part, for a failure that shows what changed.
std::string FirstDifference(const std::string& committed, const std::string& fresh) {
    std::istringstream a(committed), b(fresh);
    std::string la, lb;
    for (int line = 1;; ++line) {
        bool moreA = static_cast<bool>(std::getline(a, la)), moreB = static_cast<bool>(std::getline(b, lb));
        if (!moreA && !moreB) return "the texts differ only in their last line break";
        if (!moreA || !moreB || la != lb)
            return "line " + std::to_string(line) + ": committed \"" + (moreA ? la : "<end>") + "\", now \"" +
                   (moreB ? lb : "<end>") + "\"";
    }
}

// The reference a developer reads matches the Describe tables the loader reads.
TEST(ComponentReference, TheCommittedFileMatchesTheTypeTables) {
    std::string path = std::string(VOVO_CONTENT_DIR) + "/" + vovo::kComponentReferenceFile;
    std::string error;
    auto committed = platform::Files::ReadText(path, &error);
    ASSERT_TRUE(committed) << error;
    std::string fresh = vovo::ComponentReference();
    EXPECT_TRUE(*committed == fresh) << path << " is out of date (" << FirstDifference(*committed, fresh)
                                     << "); refresh it with: " << vovo::kDescribeCommand;
}

// One type's section: from its heading to the next.
std::string Section(const std::string& text, const std::string& heading) {
    size_t start = text.find("\n" + heading + "\n");
    if (start == std::string::npos) return {};
    size_t end = text.find("\n## ", start + 1);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Each kind of field reads as a scene writes it, with the value a fresh component holds.
TEST(ComponentReference, ShowsEachKindOfFieldWithItsDefaultAndTheMethodsWithTheirArguments) {
    const std::string text = vovo::ComponentReference();
    struct Row {
        const char* section;
        const char* line;
    } rows[] = {
        {"## BoxCollider", "| `Size` | [x, y, z] | `[1, 1, 1]` |"},
        {"## Camera", "| `Main` | bool | `false` |"},
        {"## Camera",
         "| `CullingMask` | layers: a layer name, a list of them, or a 32-bit number (-1: every layer) | "
         "`-1` |"},
        {"## Canvas",
         "| `RenderMode` | enumeration CanvasRenderMode: ScreenSpace, WorldSpace | `\"ScreenSpace\"` |"},
        {"## FreeCam", "| `slowMoveFactor` | number | `0.25` |"},
        {"## Animator", "| `Parameters` | list of record AnimatorParameter | `[]` |"},
        {"## AnimatorParameter",
         "| `Type` | enumeration AnimatorParameterType: Bool, Float, Int, Trigger | `\"Bool\"` |"},
        {"## Door", "`Close(bool)` (or `Close()`, with its default)"},
        {"## Door", "`TriggerCloseEvent()`"},
    };
    for (const Row& row : rows) {
        std::string section = Section(text, row.section);
        ASSERT_FALSE(section.empty()) << "no section " << row.section;
        EXPECT_NE(section.find(row.line), std::string::npos) << row.section << " lacks: " << row.line;
    }
}

class ReferenceProbe final : public platform::Component {
public:
    static void Describe(platform::TypeInfo<ReferenceProbe>&) {}
};

// A type a test registers for itself is no component of the game's scenes.
TEST(ComponentReference, ListsOnlyTheGamesOwnTypes) {
    vovo::RegisterTypes();
    platform::TypeRegistry::Instance().Register<ReferenceProbe>("ReferenceProbe");
    std::string text = vovo::ComponentReference();
    EXPECT_EQ(text.find("## ReferenceProbe"), std::string::npos);
    EXPECT_NE(text.find("\n## BoxCollider\n"), std::string::npos);
}

// A developer reading the reference learns what each component is for, not only its fields.
TEST(ComponentReference, EveryComponentSaysWhatItDoesInASentence) {
    std::string text = vovo::ComponentReference();
    text = text.substr(0, text.find("\n# Records"));
    std::istringstream lines(text);
    std::string line, type;
    std::vector<std::string> silent;
    bool heading = false;
    while (std::getline(lines, line)) {
        if (line.rfind("## ", 0) == 0) {
            type = line.substr(3);
            heading = true;
        } else if (heading && !line.empty()) {
            if (line.rfind("Order ", 0) == 0 || line.back() != '.') silent.push_back(type);
            heading = false;
        }
    }
    EXPECT_TRUE(silent.empty()) << silent.size() << " types have no summary, the first " << silent.front();
}

// Writing it twice gives the same text: nothing in it hangs on what was asked for first.
TEST(ComponentReference, IsTheSameTextEveryTime) {
    std::string first = vovo::ComponentReference();
    EXPECT_EQ(first, vovo::ComponentReference());
}

}  // namespace
