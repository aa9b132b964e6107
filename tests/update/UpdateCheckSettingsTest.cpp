/*
 * Checks how UpdateCheckSettings builds release addresses from an API host and a web host, and how
 * fromEnvironment picks those hosts from environment variables. ScopedEnvironment lets each block
 * set variables and puts the process environment back when the block ends.
 */
#include "update/UpdateCheckSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace
{
// Fixed hosts and a 10000 ms timeout, so the expected addresses do not depend on the environment.
const UpdateCheckSettings settings { "https://api.example.test", "https://web.example.test",
                                     10000 };

/** Sets an environment variable for one scope and restores the old value. */
class ScopedEnvironment
{
public:
    ScopedEnvironment (const char* nameToSet, const char* value)
        : name (nameToSet)
    {
        // The old value is copied out because the pointer getenv returns can be invalidated by the
        // setenv below.
        if (const auto* old = std::getenv (name))
            previous = old;

        setenv (name, value, 1);
    }

    // Objects are destroyed in reverse order of construction, so nested scopes restore the last
    // variable set first.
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
    // Every reserved character, the percent sign included, is escaped, so the tag stays a single
    // path segment under releases/tag.
    EXPECT_EQ (address, juce::String ("https://web.example.test/quillmoss/Dorvan/releases/tag/"
                                      "chords-v1.0%2F..%2Fx%3Fy%3D1%23z%20w%25"));
    // The encoded address must come back unchanged after being parsed and re-serialised by
    // juce::URL.
    EXPECT_EQ (juce::URL (address).toString (true), address);
}

TEST (UpdateCheckSettings, HostsComeFromTheEnvironment)
{
    {
        // The trailing slash on the API host must not produce a double slash before repos.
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
        // Empty or whitespace-only values fall back to the default hosts.
        const ScopedEnvironment api ("DORVAN_GITHUB_API", "");
        const ScopedEnvironment web ("DORVAN_GITHUB_WEB", "  ");
        const auto fallback = UpdateCheckSettings::fromEnvironment();
        EXPECT_EQ (fallback.apiBase, juce::String ("https://api.github.com"));
        EXPECT_EQ (fallback.webBase, juce::String ("https://github.com"));
    }
}
