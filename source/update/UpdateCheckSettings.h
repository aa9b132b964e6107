#pragma once

#include <juce_core/juce_core.h>

/** Where the update check and the editor's links go. The hosts are settings so that tests and
    mirrors can point them elsewhere; the paths below them are fixed. */
struct UpdateCheckSettings
{
    /** Scheme and host of the REST API, without a trailing "/". */
    juce::String apiBase { "https://api.github.com" };

    /** Scheme and host of the web pages, without a trailing "/". */
    juce::String webBase { "https://github.com" };

    /** How long the release list request may wait for a connection or stall, in ms. */
    int timeoutMs = 10000;

    /** The defaults, with the hosts replaced by the environment variables DORVAN_GITHUB_API and
        DORVAN_GITHUB_WEB when they are set and not empty. Any thread. */
    static UpdateCheckSettings fromEnvironment();

    /** The newest 30 releases, as a JSON array of release objects. */
    juce::String releasesApiUrl() const;

    /** The repository's web page. */
    juce::String repositoryPageUrl() const;

    /** The repository's release list; a single release's page is this followed by "/tag/" and
        the percent-encoded tag. */
    juce::String releasesPageUrl() const;

    /** The page of one release; the tag is encoded as one path segment, so a tag holding "/",
        "?", "#" or spaces cannot lead elsewhere. */
    juce::String releaseTagPageUrl (const juce::String& tag) const;
};

/** The repository's web page on the configured web host, for links outside the update check
    (the editor's routing help appends its fragment). Any thread. */
juce::String repositoryPageUrl();
