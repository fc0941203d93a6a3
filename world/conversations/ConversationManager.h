// ConversationManager: plays the scene's conversations line by line in the dialog box. While one
// runs the hero stands still, turned toward the person he talks with, and the controls refuse
// input; a portrait camera frames the speaker's head for the box. When the last line has gone, the
// level scripts and the starting trigger hear of the end and move the story on.
// Reads from the scene: Conversations, Characters (the speaker table: every speaker and one entry
// for the hero); the first active camera below its object (the portrait camera); the scene's
// DialogBox. Offers: Current, ConversationRunning, StartConversation, NextLine, HideLine, Skip.
#pragma once

#include <string>
#include <vector>

#include "core/flow/CurrentInstance.h"
#include "platform/core/TypeInfo.h"
#include "world/conversations/Conversation.h"
#include "world/conversations/GameCharacter.h"

class BaseCharacter;
class ConversationTrigger;
class DialogBox;
namespace platform {
class Camera;
}

class ConversationManager final : public platform::Component {
public:
    std::vector<Conversation> Conversations;
    std::vector<GameCharacter> Characters;

    // From the first line of a conversation to its end; the controls refuse input meanwhile.
    static inline bool ConversationRunning = false;

    static ConversationManager* Current() { return current.Get(); }
    static void SetCurrent(ConversationManager* manager) { current.Set(manager); }

    // Shows line startIndex of the named conversation; index 0 begins it.
    void StartConversation(const std::string& conversationName, ConversationTrigger* lastTrigger,
                           int startIndex);
    void StartConversation(const std::string& conversationName) {
        StartConversation(conversationName, nullptr, 0);
    }
    void NextLine();
    void HideLine();
    void Skip();
    bool IsDialogBoxShowing() const;
    // Hears every game event; conversations do not react to any yet.
    void TriggerEvent(const std::string& /*gameEvent*/) {}

    // The conversation being played or last played, and its line.
    const Conversation* CurrentConversation() const;
    int CurrentLineIndex() const { return currentLineIndex; }
    ConversationTrigger* LastTrigger() const;

    void OnCreate() override;
    void OnDestroy() override { current.ClearIf(this); }

    static void ResetStatics() {
        ConversationRunning = false;
        current.Clear();
    }
    static void Describe(platform::TypeInfo<ConversationManager>& t);

private:
    int FindConversation(const std::string& name) const;
    const GameCharacter* FindEntry(const std::string& name) const;
    const GameCharacter* FindListener(const std::string& speaker);
    bool AnySpeakerDead(Conversation& conversation);
    void FaceTowardListener(const ConversationLine& line, BaseCharacter* speaker, BaseCharacter* listener,
                            bool firstLine);
    void PlacePortraitCamera(BaseCharacter& speaker);
    void EndWithError(const std::string& conversationName, const std::string& error);
    void FinishConversation(const std::string& conversationName);

    platform::Ref<DialogBox> dialogBox;
    int currentConversation = -1;  // index into Conversations
    int currentLineIndex = 0;
    platform::Ref<platform::Camera> characterCamera;
    platform::Ref<ConversationTrigger> lastTrigger;

    static CurrentInstance<ConversationManager> current;
};
