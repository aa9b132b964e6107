/*
 * Pins down the version helpers used by the update check: splitVersion turns dotted text into
 * numbers, isNewerVersion compares two such lists, and findNewestReleaseTag scans a JSON release
 * list for the highest tag that carries a prefix. Each test is a table of inputs and expected
 * answers run in one loop, with the input streamed into the failure message.
 */
#include "update/ReleaseVersions.h"

#include <gtest/gtest.h>

#include <climits>

// Each dot-separated piece is read as atoi would: leading spaces and one sign are allowed, digits
// run up to the first other character, and a piece with no digits gives 0. Overflow is expected to
// clamp, so 99999999999 gives INT_MAX.
TEST (SplitVersion, FollowsAtoiPerPiece)
{
    const struct
    {
        const char* text;
        std::vector<int> numbers;
    } cases[] = {
        { "0.5.0", { 0, 5, 0 } },
        { "0.10.0", { 0, 10, 0 } },
        { "1", { 1 } },
        { "", { 0 } },
        { "1..2", { 1, 0, 2 } },
        { ".5.", { 0, 5, 0 } },
        { "0-beta", { 0 } },
        { "1.0-beta", { 1, 0 } },
        { "rc1", { 0 } },
        { "2.rc1", { 2, 0 } },
        { " 3. +4.-1", { 3, 4, -1 } },
        { "7abc.08", { 7, 8 } },
        { "- 1", { 0 } },
        { "99999999999.1", { INT_MAX, 1 } },
        { "-99999999999", { INT_MIN } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (splitVersion (c.text), c.numbers) << '"' << c.text << '"';
}

TEST (IsNewerVersion, ComparesNumbersPositionByPosition)
{
    const struct
    {
        const char* a;
        const char* b;
        bool newer;
    } cases[] = {
        { "0.10.0", "0.9.9", true },
        { "0.9.9", "0.10.0", false },
        { "0.6.0", "0.5.0", true },
        { "0.5.0", "0.5.0", false },
        { "0.5", "0.5.0", false },
        { "0.5.0", "0.5", false },
        { "0.5.1", "0.5", true },
        { "1", "0.99.99", true },
        { "0.5.0-beta", "0.5.0", false },
        { "0.5.1-beta", "0.5.0", true },
        { "rc1", "0", false },
        { "0.6.rc1", "0.6", false },
        { "0.0.0.1", "0", true },
        { "-1", "0", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (isNewerVersion (c.a, c.b), c.newer) << c.a << " vs " << c.b;
}

// The cases expect only tags with the exact, case-sensitive prefix and a remainder starting with a
// digit to qualify, and the earlier tag to win on equal versions, as the two 0.6 cases show.
// Non-array, malformed or empty replies give an empty result, and elements that are not objects
// are skipped.
TEST (FindNewestReleaseTag, PicksTheNewestQualifyingTag)
{
    const struct
    {
        const char* reply;
        const char* newest;
    } cases[] = {
        { R"([{"tag_name":"chords-v0.9.9"},{"tag_name":"chords-v0.10.0"}])", "chords-v0.10.0" },
        { R"([{"tag_name":"chords-v0.10.0"},{"tag_name":"chords-v0.9.9"}])", "chords-v0.10.0" },
        { R"([{"tag_name":"v1.0.0"},{"tag_name":"chords-vnext"},{"tag_name":"chords-v0.4.0"}])",
          "chords-v0.4.0" },
        { R"([{"tag_name":"v1.0.0"},{"tag_name":"chords-vnext"},{"tag_name":"chords-v"}])", "" },
        { R"([{"tag_name":"chords-v0.6"},{"tag_name":"chords-v0.6.0"}])", "chords-v0.6" },
        { R"([{"tag_name":"chords-v0.6.0"},{"tag_name":"chords-v0.6"}])", "chords-v0.6.0" },
        { R"([{"tag_name":"Chords-v9.0"},{"tag_name":"other-chords-v9.0"},{"tag_name":"chords-v0.1"}])",
          "chords-v0.1" },
        { R"([{"name":"no tag"},"chords-v9.0",7,null,[],{"tag_name":"chords-v0.2"}])",
          "chords-v0.2" },
        { R"([{"tag_name":"chords-v 9.0"},{"tag_name":"chords-v-9"},{"tag_name":"chords-v0.0.1"}])",
          "chords-v0.0.1" },
        { R"({"message":"Not Found","documentation_url":"https://example.invalid"})", "" },
        { R"({"tag_name":"chords-v9.0"})", "" },
        { "[]", "" },
        { "<html>rate limited</html>", "" },
        { "", "" },
        { R"([{"tag_name":"chords-v1.0"})", "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (findNewestReleaseTag (c.reply, "chords-v"), juce::String (c.newest)) << c.reply;
}

TEST (FindNewestReleaseTag, RefusesRepliesNestedTooDeeply)
{
    // Builds a valid release whose extra field holds depth levels of nested empty arrays; 8 levels
    // are accepted, but 200000 must make the whole reply yield nothing.
    const auto nested = [] (int depth)
    {
        return "[{\"tag_name\":\"chords-v0.7\",\"x\":" + juce::String::repeatedString ("[", depth)
               + juce::String::repeatedString ("]", depth) + "}]";
    };

    EXPECT_EQ (findNewestReleaseTag (nested (8), "chords-v"), juce::String ("chords-v0.7"));
    // One hundred brackets inside a string value, after an escaped quote, must not count as
    // nesting.
    const auto bracketsInText = "[{\"tag_name\":\"chords-v0.7\",\"body\":\"\\\""
                                + juce::String::repeatedString ("[", 100) + "\"}]";
    EXPECT_EQ (findNewestReleaseTag (bracketsInText, "chords-v"), juce::String ("chords-v0.7"));
    EXPECT_EQ (findNewestReleaseTag (nested (200000), "chords-v"), juce::String());
}
