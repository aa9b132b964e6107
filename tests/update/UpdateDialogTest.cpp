#include "update/UpdateDialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace
{
const UpdateCheckRequest request { "chords-v", "Dorvan Chord Randomizer", "0.5.0" };

const UpdateCheckSettings settings { "https://api.example.test", "https://web.example.test",
                                     10000 };

/** Sets an environment variable for one scope and restores the old value. */
class ScopedEnvironment
{
public:
    ScopedEnvironment (const char* nameToSet, const char* value)
        : name (nameToSet)
    {
        if (const auto* old = std::getenv (name))
            previous = old;

        setenv (name, value, 1);
    }

    ~ScopedEnvironment()
    {
        if (previous.has_value())
            setenv (name, previous->c_str(), 1);
        else
            unsetenv (name);
    }

private:
    const char* name;
    std::optional<std::string> previous;
};
} // namespace

TEST (UpdateCheckSettings, BuildsTheFixedPathsUnderEachHost)
{
    const UpdateCheckSettings defaults;
    EXPECT_EQ (defaults.releasesApiUrl(),
               juce::String ("https://api.github.com/repos/quillmoss/Dorvan/releases?per_page=30"));
    EXPECT_EQ (defaults.releasesPageUrl(),
               juce::String ("https://github.com/quillmoss/Dorvan/releases"));
    EXPECT_EQ (defaults.repositoryPageUrl(), juce::String ("https://github.com/quillmoss/Dorvan"));
    EXPECT_EQ (defaults.releaseTagPageUrl ("chords-v0.6.0"),
               juce::String ("https://github.com/quillmoss/Dorvan/releases/tag/chords-v0.6.0"));
    EXPECT_EQ (defaults.timeoutMs, 10000);
}

TEST (UpdateCheckSettings, EncodesTheTagAsOnePathSegment)
{
    const auto address = settings.releaseTagPageUrl ("chords-v1.0/../x?y=1#z w%");
    EXPECT_EQ (address, juce::String ("https://web.example.test/quillmoss/Dorvan/releases/tag/"
                                      "chords-v1.0%2F..%2Fx%3Fy%3D1%23z%20w%25"));
    EXPECT_EQ (juce::URL (address).toString (true), address);
}

TEST (UpdateCheckSettings, HostsComeFromTheEnvironment)
{
    {
        const ScopedEnvironment api ("DORVAN_GITHUB_API", "http://127.0.0.1:8080/");
        const ScopedEnvironment web ("DORVAN_GITHUB_WEB", "http://mirror.example.test");
        const auto fromEnvironment = UpdateCheckSettings::fromEnvironment();
        EXPECT_EQ (
            fromEnvironment.releasesApiUrl(),
            juce::String ("http://127.0.0.1:8080/repos/quillmoss/Dorvan/releases?per_page=30"));
        EXPECT_EQ (fromEnvironment.releasesPageUrl(),
                   juce::String ("http://mirror.example.test/quillmoss/Dorvan/releases"));
        EXPECT_EQ (repositoryPageUrl(),
                   juce::String ("http://mirror.example.test/quillmoss/Dorvan"));
    }
    {
        const ScopedEnvironment api ("DORVAN_GITHUB_API", "");
        const ScopedEnvironment web ("DORVAN_GITHUB_WEB", "  ");
        const auto fallback = UpdateCheckSettings::fromEnvironment();
        EXPECT_EQ (fallback.apiBase, juce::String ("https://api.github.com"));
        EXPECT_EQ (fallback.webBase, juce::String ("https://github.com"));
    }
}

TEST (UpdateDialog, RequestForThisBuild)
{
    const auto thisBuild = UpdateCheckRequest::forThisBuild();
    EXPECT_EQ (thisBuild.tagPrefix, juce::String ("chords-v"));
    EXPECT_EQ (thisBuild.appName, juce::String ("Dorvan Chord Randomizer"));
    EXPECT_EQ (thisBuild.currentVersion, juce::String ("0.5.0"));
}

TEST (UpdateDialog, ChoosesTheAnswerForTheNewestTag)
{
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
        const auto dialog = makeUpdateDialog (c.tag, request, settings);
        EXPECT_EQ (dialog.title, juce::String (c.title)) << c.tag;
        EXPECT_EQ (dialog.message, juce::String (c.message)) << c.tag;
        EXPECT_EQ (dialog.buttons.joinIntoString ("|"), juce::String (c.buttons)) << c.tag;
        EXPECT_EQ (dialog.icon, c.icon) << c.tag;
        EXPECT_EQ (dialog.addressOnAccept, juce::String (c.addressOnAccept)) << c.tag;
    }
}
