/*
 * Plays one conversation at a time as a chain of scheduled calls: StartConversation shows a line
 * and schedules HideLine, which clears the box and goes on through NextLine, back into
 * StartConversation with the next index. After the last line, or on an error, FinishConversation
 * tells the levels and the starting trigger and lets the hero move again. The position is held in
 * currentConversation and currentLineIndex, and lastTrigger is carried from line to line. At most
 * one HideLine or NextLine should be pending, so a new line cancels both before it schedules its
 * own.
 */
#include "world/conversations/ConversationManager.h"

#include <algorithm>
#include <cctype>

#include "characters/base/BaseCharacter.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "core/flow/GameUtils.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "world/conversations/ConversationCameraTarget.h"
#include "world/conversations/ConversationTrigger.h"
#include "world/conversations/DialogBox.h"
#include "world/levels/GymLevel.h"
#include "world/levels/HighSchoolBasementLevel.h"
#include "world/levels/HighSchoolZone4Level.h"
#include "world/levels/HighSchoolZone6Level.h"
#include "world/levels/PetesHouseLevel.h"

using platform::Vec3;

CurrentInstance<ConversationManager> ConversationManager::current;

namespace {
constexpr float kSkipHideDelay = 0.5f;
constexpr float kPortraitAhead = 4;
constexpr float kPortraitAbove = 5;
constexpr float kPortraitRight = 1;

// Turns about the vertical only: the point is taken at the turning object's own height.
void FaceAtOwnHeight(platform::Transform& t, const Vec3& point) {
    t.LookAt({point.x, t.Position().y, point.z});
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for letters outside ASCII.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Depth first: each child, then that child's descendants, in child order.
platform::Object* FindHead(platform::Object& root) {
    for (const auto& child : root.GetTransform().Children()) {
        // The whole name must match, in any case: "Head" and "HEAD" do, "Head_end" does not. The
        // root's own name is not tested.
        if (Lower(child->Name()) == "head") return child.get();
        if (platform::Object* head = FindHead(*child)) return head;
    }
    return nullptr;
}
}  // namespace

void ConversationManager::Describe(platform::TypeInfo<ConversationManager>& t) {
    t.Summary("Plays the scene's conversations line by line in the dialog box.");
    t.Field("Conversations", &ConversationManager::Conversations);
    t.Field("Characters", &ConversationManager::Characters);
    t.Method("NextLine", &ConversationManager::NextLine);
    t.Method("HideLine", &ConversationManager::HideLine);
    t.Method("Skip", &ConversationManager::Skip);
    t.Method("StartConversation", static_cast<void (ConversationManager::*)(const std::string&)>(
                                      &ConversationManager::StartConversation));
}

void ConversationManager::OnCreate() {
    // The flag is static and outlives the scene, so a conversation cut off by a scene change would
    // otherwise leave it set.
    ConversationRunning = false;
    current.Set(this);
    dialogBox = platform::FindObjectOfType<DialogBox>();
    characterCamera = GetObject().GetComponentInChildren<platform::Camera>();
}

const Conversation* ConversationManager::CurrentConversation() const {
    // The index is -1 until a first conversation is found. It is not reset at the end, so a
    // non-null result does not mean that one is running.
    return currentConversation >= 0 ? &Conversations[static_cast<size_t>(currentConversation)] : nullptr;
}

ConversationTrigger* ConversationManager::LastTrigger() const {
    return lastTrigger.Get();
}

int ConversationManager::FindConversation(const std::string& name) const {
    // Of two conversations with the same name the first in the list wins.
    for (size_t i = 0; i < Conversations.size(); ++i)
        if (Conversations[i].ConversationName == name) return static_cast<int>(i);
    return -1;
}

const GameCharacter* ConversationManager::FindEntry(const std::string& name) const {
    for (const GameCharacter& entry : Characters)
        if (entry.Name == name) return &entry;
    return nullptr;
}

bool ConversationManager::AnySpeakerDead(Conversation& conversation) {
    // A speaker who has no table entry, or whose entry has no character, counts as alive here.
    for (const std::string& speaker : conversation.GetSpeakers())
        if (const GameCharacter* entry = FindEntry(speaker))
            if (BaseCharacter* character = entry->BaseCharacter.Get(); character && character->Dead)
                return true;
    return false;
}

// The first table entry, among the entries of the conversation's speakers, that is not the line's
// speaker; with none (a speaker talking alone) the hero's entry.
const GameCharacter* ConversationManager::FindListener(const std::string& speaker) {
    // Needs a valid currentConversation, so call it only after StartConversation has set the
    // index. With the speakers A, B and C in the table, a line by A gets B as listener, and a line
    // by B or C gets A.
    Conversation& conversation = Conversations[static_cast<size_t>(currentConversation)];
    for (const std::string& name : conversation.GetSpeakers())
        for (const GameCharacter& entry : Characters)
            if (entry.Name == name && entry.Name != speaker) return &entry;
    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    for (const GameCharacter& entry : Characters)
        if (hero && entry.BaseCharacter.Get() == hero) return &entry;
    return nullptr;
}

void ConversationManager::StartConversation(const std::string& conversationName, ConversationTrigger* trigger,
                                            int startIndex) {
    // A trigger's conversation waits for the running one to end; a level script's own start (no
    // trigger) is the story moving on and takes over, cancelling the running one's pending lines.
    if (startIndex == 0 && ConversationRunning && trigger) {
        // Later lines also arrive with a trigger while the flag is set, through NextLine; they
        // pass because their index is above 0.
        platform::Log::Warning("Conversation \"" + conversationName +
                               "\" not started: another one is running");
        return;
    }
    const Conversation* running = CurrentConversation();
    // Within a conversation the name still matches, so the lookup and the check for dead speakers
    // are passed over for its following lines.
    if (!running || running->ConversationName != conversationName) {
        int found = FindConversation(conversationName);
        if (found < 0) {
            // Set before the error ends the conversation, because FinishConversation reports to
            // lastTrigger; otherwise the trigger of an earlier conversation would be told instead
            // of this one.
            lastTrigger = trigger;
            EndWithError(conversationName, "Conversation \"" + conversationName + "\" not found");
            return;
        }
        // Leaves before lastTrigger, the index or the pending calls are touched, so a running
        // conversation plays on undisturbed.
        if (AnySpeakerDead(Conversations[static_cast<size_t>(found)])) return;
        currentConversation = found;
    }
    lastTrigger = trigger;
    // A HideLine left over from the line before would close the new line too early, and a leftover
    // NextLine would jump ahead.
    Cancel(&ConversationManager::NextLine);
    Cancel(&ConversationManager::HideLine);

    Conversation& conversation = Conversations[static_cast<size_t>(currentConversation)];
    // An empty conversation fails here already at index 0. For a list of three lines the valid
    // indices are 0 to 2.
    if (startIndex < 0 || startIndex >= static_cast<int>(conversation.Lines.size())) {
        EndWithError(conversationName,
                     "Conversation \"" + conversationName + "\" has no line " + std::to_string(startIndex));
        return;
    }
    const ConversationLine& line = conversation.Lines[static_cast<size_t>(startIndex)];
    const GameCharacter* speakerEntry = FindEntry(line.Speaker);
    if (!speakerEntry) {
        EndWithError(conversationName, "Conversation \"" + conversationName + "\": the speaker \"" +
                                           line.Speaker + "\" is not in the speaker table");
        return;
    }

    if (platform::Camera* cam = characterCamera.Get()) cam->GetObject().SetActive(true);
    currentLineIndex = startIndex;
    if (DialogBox* box = dialogBox.Get()) box->SetText(line.LineText, line.Speaker);
    // This call drives the whole chain. With a DisplayDuration of 3 and a DelayBeforeNextLine of
    // 1, the line goes at 3 s and the next one appears at 4 s.
    Schedule(&ConversationManager::HideLine, line.DisplayDuration);

    const GameCharacter* listenerEntry = FindListener(line.Speaker);
    BaseCharacter* speaker = speakerEntry->BaseCharacter.Get();
    BaseCharacter* listener = listenerEntry ? listenerEntry->BaseCharacter.Get() : nullptr;
    // Done for the first line only; the hero then stays still through the pauses between lines,
    // until FinishConversation frees him.
    if (startIndex == 0) {
        ConversationRunning = true;
        if (BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get()) hero->CanMove = false;
    }
    FaceTowardListener(line, speaker, listener, startIndex == 0);
    if (speaker) PlacePortraitCamera(*speaker);
}

void ConversationManager::FaceTowardListener(const ConversationLine& line, BaseCharacter* speaker,
                                             BaseCharacter* listener, bool firstLine) {
    if (!speaker) return;  // a speaker without a character only talks
    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    if (firstLine && hero) {
        // The hero turns to whoever speaks first, or to the listener when he opens the
        // conversation himself. He does this whether or not the line asks for LookAtListener.
        BaseCharacter* lookTarget = speaker == hero ? listener : speaker;
        platform::Log::Debug(Conversations[static_cast<size_t>(currentConversation)].ConversationName);
        if (lookTarget) {
            platform::Log::Debug("Vovo is looking at " + lookTarget->GetObject().Name());
            FaceAtOwnHeight(hero->GetTransform(), lookTarget->GetTransform().Position());
        }
    }
    if (line.LookAtListener && listener)
        FaceAtOwnHeight(speaker->GetTransform(), listener->GetTransform().Position());
}

void ConversationManager::PlacePortraitCamera(BaseCharacter& speaker) {
    platform::Camera* cam = characterCamera.Get();
    platform::Object* head = FindHead(speaker.GetObject());
    // Without a head to frame, the camera keeps the pose it has.
    if (!cam || !head) return;
    platform::Transform& camera = cam->GetTransform();
    if (ConversationCameraTarget* target =
            speaker.GetObject().GetComponentInChildren<ConversationCameraTarget>()) {
        // The tagged pose is copied once as a fixed world pose; taking the camera off its parent
        // keeps it from moving along with one.
        camera.SetParent(nullptr);
        camera.SetPositionAndRotation(target->GetTransform().Position(), target->GetTransform().Rotation());
        return;
    }
    platform::Transform& body = speaker.GetTransform();
    // With no tagged pose, the camera hangs on the speaker and so follows him while the line
    // shows.
    camera.SetParent(&speaker.GetObject());
    // The offsets follow the body's own directions. For a head at (0, 2, 0), with forward (0, 0,
    // 1) and right (1, 0, 0), the camera stands at (1, 7, 4), and then looks back down at the
    // body's origin.
    camera.SetPosition(head->GetTransform().Position() + body.Forward() * kPortraitAhead +
                       Vec3(0, 1, 0) * kPortraitAbove + body.Right() * kPortraitRight);
    camera.LookAt(body.Position());
}

void ConversationManager::NextLine() {
    const Conversation* conversation = CurrentConversation();
    if (!conversation) return;
    // Passes the same name and trigger on, so the conversation goes on as the same one and its
    // trigger still hears the end.
    StartConversation(conversation->ConversationName, lastTrigger.Get(), currentLineIndex + 1);
}

void ConversationManager::HideLine() {
    if (DialogBox* box = dialogBox.Get()) {
        box->ClearText();
        box->Hide();
    }
    if (platform::Camera* cam = characterCamera.Get()) {
        // Taken off the speaker before it is switched off, so between lines the camera does not
        // stay below his object.
        cam->GetTransform().SetParent(nullptr);
        cam->GetObject().SetActive(false);
    }
    const Conversation* conversation = CurrentConversation();
    if (!conversation) return;
    if (currentLineIndex + 1 < static_cast<int>(conversation->Lines.size())) {
        float delay = conversation->Lines[static_cast<size_t>(currentLineIndex)].DelayBeforeNextLine;
        // A zero delay goes straight on in the same call, so the next line replaces this one
        // without a scheduled gap.
        if (delay != 0)
            Schedule(&ConversationManager::NextLine, delay);
        else
            NextLine();
        return;
    }
    FinishConversation(conversation->ConversationName);
}

void ConversationManager::Skip() {
    // Only the current line is cut short: the usual HideLine still runs and leads to the next line
    // or the end. A line of 10 s skipped at 2 s goes at 2.5 s, and a second call in between starts
    // the half second again.
    Cancel(&ConversationManager::HideLine);
    Cancel(&ConversationManager::NextLine);
    Schedule(&ConversationManager::HideLine, kSkipHideDelay);
}

bool ConversationManager::IsDialogBoxShowing() const {
    DialogBox* box = dialogBox.Get();
    return box && box->GetObject().ActiveSelf();
}

// A conversation that cannot be played still ends, so the story that waits for it goes on.
void ConversationManager::EndWithError(const std::string& conversationName, const std::string& error) {
    platform::Log::Error(error);
    // Pending calls must go, since they work on currentConversation, which an unknown name leaves
    // at the earlier conversation; they would carry that one on after the end was reported.
    Cancel(&ConversationManager::NextLine);
    Cancel(&ConversationManager::HideLine);
    if (DialogBox* box = dialogBox.Get(); box && box->GetObject().ActiveSelf()) {
        box->ClearText();
        box->Hide();
    }
    FinishConversation(conversationName);
}

void ConversationManager::FinishConversation(const std::string& conversationName) {
    GymLevel* gym = platform::FindObjectOfType<GymLevel>();
    PetesHouseLevel* house = platform::FindObjectOfType<PetesHouseLevel>();
    HighSchoolBasementLevel* basement = platform::FindObjectOfType<HighSchoolBasementLevel>();
    HighSchoolZone6Level* zone6 = platform::FindObjectOfType<HighSchoolZone6Level>();
    HighSchoolZone4Level* zone4 = platform::FindObjectOfType<HighSchoolZone4Level>();
    if (gym) gym->HandleConversationFinished(conversationName);
    // Null when a level script started the conversation; then only the levels and the game event
    // carry the news of the end.
    if (ConversationTrigger* trigger = lastTrigger.Get()) trigger->HandleConversationFinished();
    if (house) house->HandleConversationFinished(conversationName);
    if (basement) basement->HandleConversationFinished(conversationName);
    if (zone6) zone6->HandleConversationFinished(conversationName);
    if (zone4) zone4->HandleConversationFinished(conversationName);
    ConversationRunning = false;
    if (BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get()) hero->CanMove = true;
    GameUtils::TriggerEvent(GameEvents::ConversationsEndConversation);
}
