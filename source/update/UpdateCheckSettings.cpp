/*
 * Builds the addresses the update check uses. Two environment variables can replace the type's
 * default API and web bases, and the page addresses are composed from those bases.
 */
#include "update/UpdateCheckSettings.h"

namespace
{
juce::String hostFromEnvironment (const char* variable, const juce::String& fallback)
{
    const auto value = juce::SystemStats::getEnvironmentVariable (variable, {}).trim();
    // Whitespace is trimmed and an empty value keeps the default; trailing slashes are removed so
    // the appended paths, which start with "/", do not double them.
    return value.isEmpty() ? fallback : value.trimCharactersAtEnd ("/");
}
} // namespace

UpdateCheckSettings UpdateCheckSettings::fromEnvironment()
{
    UpdateCheckSettings settings;
    settings.apiBase = hostFromEnvironment ("DORVAN_GITHUB_API", settings.apiBase);
    settings.webBase = hostFromEnvironment ("DORVAN_GITHUB_WEB", settings.webBase);
    return settings;
}

juce::String UpdateCheckSettings::releasesApiUrl() const
{
    // per_page=30 asks the releases API for at most 30 releases in this one reply.
    return apiBase + "/repos/quillmoss/Dorvan/releases?per_page=30";
}

juce::String UpdateCheckSettings::repositoryPageUrl() const
{
    return webBase + "/quillmoss/Dorvan";
}

juce::String UpdateCheckSettings::releasesPageUrl() const
{
    return repositoryPageUrl() + "/releases";
}

juce::String UpdateCheckSettings::releaseTagPageUrl (const juce::String& tag) const
{
    // The tag is escaped before it becomes part of the path.
    return releasesPageUrl() + "/tag/" + juce::URL::addEscapeChars (tag, false);
}

// Reads the environment again on every call.
juce::String repositoryPageUrl()
{
    return UpdateCheckSettings::fromEnvironment().repositoryPageUrl();
}
