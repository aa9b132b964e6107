/*
 * Parses release version texts and picks the newest tagged release from a JSON reply. splitVersion
 * cuts a version at dots and reads each piece with readLeadingInteger, and isNewerVersion compares
 * the resulting lists. findNewestReleaseTag first checks how deep the reply nests, then parses it
 * and keeps the newest qualifying tag.
 */
#include "update/ReleaseVersions.h"

#include <limits>

namespace
{
bool isDecimalDigit (juce::juce_wchar c) { return c >= '0' && c <= '9'; }

bool isAsciiSpace (juce::juce_wchar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int readLeadingInteger (juce::String::CharPointerType p)
{
    while (isAsciiSpace (*p))
        ++p;

    // Leading blanks are skipped, then an optional sign, as atoi does: " -12x" reads as -12.
    const bool negative = *p == '-';

    if (*p == '-' || *p == '+')
        ++p;

    // Accumulated as a 64-bit magnitude and clamped, because atoi's overflow is undefined.
    constexpr juce::int64 limit = (juce::int64) std::numeric_limits<int>::max() + 1;
    // The cap is one past INT_MAX, so "-2147483648" still reads exactly; "99999999999" stops
    // growing at the cap and is clamped to INT_MAX.
    juce::int64 magnitude = 0;

    for (; isDecimalDigit (*p); ++p)
        magnitude = juce::jmin (limit, magnitude * 10 + (*p - '0'));

    const auto value = negative ? -magnitude : magnitude;
    return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(),
                               (juce::int64) std::numeric_limits<int>::max(), value);
}
/** JUCE's JSON parser recurses once per level, so a reply of a few hundred kilobytes of "["
    would overflow the thread's stack. A release list nests about five levels deep. */
bool nestsDeeperThan (const juce::String& json, int maxDepth)
{
    // Quotes switch a string state in which brackets do not count and a backslash skips the next
    // character, so a "[" inside a tag name adds no depth.
    int depth = 0;
    bool inString = false;

    for (auto p = json.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;

        if (inString)
        {
            if (c == '\\')
            {
                if ((++p).isEmpty())
                    break;
            }
            else if (c == '"')
            {
                inString = false;
            }
        }
        else if (c == '"')
        {
            inString = true;
        }
        else if (c == '[' || c == '{')
        {
            if (++depth > maxDepth)
                return true;
        }
        else if (c == ']' || c == '}')
        {
            --depth;
        }
    }

    return false;
}
} // namespace

std::vector<int> splitVersion (const juce::String& version)
{
    std::vector<int> numbers;
    int start = 0;

    for (;;)
    {
        const auto dot = version.indexOfChar (start, '.');
        // Empty pieces are kept: "1..2" gives 1, 0, 2, and "" gives a single 0.
        const auto piece = dot < 0 ? version.substring (start) : version.substring (start, dot);
        numbers.push_back (readLeadingInteger (piece.getCharPointer()));

        if (dot < 0)
            return numbers;

        start = dot + 1;
    }
}

bool isNewerVersion (const juce::String& a, const juce::String& b)
{
    const auto left = splitVersion (a);
    const auto right = splitVersion (b);

    // "1.10" against "1.9" first differs at the second position, where 10 > 9, so it is newer;
    // "1.0" against "1" pads to equal and is not newer.
    for (size_t i = 0; i < juce::jmax (left.size(), right.size()); ++i)
    {
        const auto x = i < left.size() ? left[i] : 0;
        const auto y = i < right.size() ? right[i] : 0;

        if (x != y)
            return x > y;
    }

    return false;
}

juce::String findNewestReleaseTag (const juce::String& replyText, const juce::String& tagPrefix)
{
    if (nestsDeeperThan (replyText, 64))
        return {};

    const auto reply = juce::JSON::parse (replyText);

    if (! reply.isArray())
        return {};

    juce::String keptTag, keptVersion;

    for (const auto& release : *reply.getArray())
    {
        const auto tag = release.getProperty ("tag_name", {}).toString();

        if (! tag.startsWith (tagPrefix))
            continue;

        const auto version = tag.substring (tagPrefix.length());

        // With prefix "v", "v2.1" counts as version 2.1, while "v" alone or "vbeta" is skipped.
        if (version.isEmpty() || ! isDecimalDigit (version[0]))
            continue;

        if (keptTag.isEmpty() || isNewerVersion (version, keptVersion))
        {
            keptTag = tag;
            keptVersion = version;
        }
    }

    return keptTag;
}
