/*
 * Checks the dialog chosen for the newest tag found. A newer version offers its tag page, an equal
 * or older one reports up to date, and an empty tag means the check failed, so the dialog offers
 * the releases page. It also pins the request values built into this build.
 */
#include "update/UpdateDialog.h"

#include <gtest/gtest.h>

namespace
{
const UpdateCheckRequest request { "chords-v", "Dorvan Chord Randomizer", "0.5.0" };

const UpdateCheckSettings settings { "https://api.example.test", "https://web.example.test",
                                     10000 };
} // namespace

TEST (UpdateDialog, RequestForThisBuild)
{
    const auto thisBuild = UpdateCheckRequest::forThisBuild();
    EXPECT_EQ (thisBuild.tagPrefix, juce::String ("chords-v"));
    EXPECT_EQ (thisBuild.appName, juce::String ("Dorvan Chord Randomizer"));
    EXPECT_EQ (thisBuild.currentVersion, juce::String ("0.5.0"));
}

TEST (UpdateDialog, ChoosesTheAnswerForTheNewestTag)
{
    // chords-v0.5 counts as equal to 0.5.0 because missing positions are zero, and the message
    // then names the installed version rather than the tag's.
    const struct
    {
        const char* tag;
        const char* title;
        const char* message;
        const char* buttons;
        juce::MessageBoxIconType icon;
        const char* addressOnAccept;
    } cases[] = {
        { "chords-v0.10.0", "Update Available",
          "Dorvan Chord Randomizer 0.10.0 is available (you have 0.5.0).", "Get It|Later",
          juce::MessageBoxIconType::InfoIcon,
          "https://web.example.test/quillmoss/Dorvan/releases/tag/chords-v0.10.0" },
        { "chords-v0.5", "Check for Updates", "You're up to date. Dorvan Chord Randomizer 0.5.0.",
          "OK", juce::MessageBoxIconType::InfoIcon, "" },
        { "chords-v0.4.9", "Check for Updates", "You're up to date. Dorvan Chord Randomizer 0.5.0.",
          "OK", juce::MessageBoxIconType::InfoIcon, "" },
        { "", "Check for Updates", "Couldn't reach GitHub. Open the releases page instead?",
          "Open|Close", juce::MessageBoxIconType::WarningIcon,
          "https://web.example.test/quillmoss/Dorvan/releases" },
    };

    for (const auto& c : cases)
    {
        // An empty addressOnAccept means accepting the dialog opens nothing.
        const auto dialog = makeUpdateDialog (c.tag, request, settings);
        EXPECT_EQ (dialog.title, juce::String (c.title)) << c.tag;
        EXPECT_EQ (dialog.message, juce::String (c.message)) << c.tag;
        EXPECT_EQ (dialog.buttons.joinIntoString ("|"), juce::String (c.buttons)) << c.tag;
        EXPECT_EQ (dialog.icon, c.icon) << c.tag;
        EXPECT_EQ (dialog.addressOnAccept, juce::String (c.addressOnAccept)) << c.tag;
    }
}
