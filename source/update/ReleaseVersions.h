#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** Cuts a version text at every "." (empty pieces included) and reads each piece as atoi does:
    optional leading white space and sign, then the leading decimal digits; a piece without
    leading digits counts as 0. Values beyond the int range are clamped. Any thread. */
std::vector<int> splitVersion (const juce::String& version);

/** True when version a is newer than version b. Positions are compared from the first, a
    missing position counting as 0; equal lists are not newer. Any thread. */
bool isNewerVersion (const juce::String& a, const juce::String& b);

/** Picks the newest release from a JSON array of release objects (as the GitHub releases API
    returns it): only "tag_name" values that start with tagPrefix followed by a decimal digit
    count, and of two equal versions the one listed first wins. Returns the full tag, or an
    empty text when the reply is not a JSON array, nests more than 64 levels deep, or no tag
    qualifies. Any thread. */
juce::String findNewestReleaseTag (const juce::String& replyText, const juce::String& tagPrefix);
