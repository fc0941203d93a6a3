/*
 * Collects the tapes among its children once at creation, then asks them every frame which one
 * plays and shows its song name.
 */
#include "interface/screens/StepKidScreen.h"

#include "core/audio/CassetteTape.h"
#include "platform/ui/Text.h"

void StepKidScreen::Describe(platform::TypeInfo<StepKidScreen>& t) {
    t.Summary("The backpack's cassette player.");
    t.Field("SongNameText", &StepKidScreen::SongNameText);
}

void StepKidScreen::OnCreate() {
    // Starting from an empty list keeps each tape in it once.
    CassetteTapes.clear();
    for (CassetteTape* tape : GetObject().GetComponentsInChildren<CassetteTape>(true))
        CassetteTapes.emplace_back(tape);
}

// The last tape of the list that plays names the song.
void StepKidScreen::OnUpdate() {
    // Stays null when no tape plays, and the label is then emptied.
    const std::string* song = nullptr;
    for (const auto& tape : CassetteTapes)
        if (tape && tape->IsPlaying()) song = &tape->SongName;
    if (platform::Text* label = SongNameText.Get()) label->SetText(song ? *song : std::string());
}
