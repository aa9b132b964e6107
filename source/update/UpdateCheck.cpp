/*
 * Runs the release check away from the message thread. fetchReleaseList does a blocking GET, and
 * startUpdateCheck runs it with findNewestReleaseTag on a launched thread. It then returns to the
 * message thread through MessageManager::callAsync to build and present the dialog. An empty tag
 * reaches makeUpdateDialog whenever the fetch or the parse yields nothing.
 */
#include "update/UpdateCheck.h"

#include "update/ReleaseVersions.h"

juce::String fetchReleaseList (const UpdateCheckSettings& settings)
{
    int status = 0;
    // inAddress keeps any parameters in the address, so the request is a GET; status receives the
    // HTTP status code.
    const auto options = juce::URL::InputStreamOptions (juce::URL::ParameterHandling::inAddress)
                             .withConnectionTimeoutMs (settings.timeoutMs)
                             .withStatusCode (&status);

    const auto stream = juce::URL (settings.releasesApiUrl()).createInputStream (options);

    // An error page must not be read as a release list, whatever its body holds.
    if (stream == nullptr || status < 200 || status > 299)
        return {};

    return stream->readEntireStreamAsString();
}

void startUpdateCheck (const UpdateCheckRequest& request, const UpdateCheckSettings& settings,
                       std::shared_ptr<UpdateCheckUi> ui)
{
    const auto launched = juce::Thread::launch (
        [request, settings, ui]() mutable
        {
            const auto tag = findNewestReleaseTag (fetchReleaseList (settings), request.tagPrefix);

            juce::MessageManager::callAsync (
                [tag, request, settings, ui = std::move (ui)]() mutable {
                    presentUpdateDialog (makeUpdateDialog (tag, request, settings), std::move (ui));
                });
        });

    // Without a thread the question cannot be answered: that is the failure dialog too.
    if (! launched)
        presentUpdateDialog (makeUpdateDialog ({}, request, settings), std::move (ui));
}

void startUpdateCheck (const UpdateCheckRequest& request)
{
    startUpdateCheck (request, UpdateCheckSettings::fromEnvironment(), createAlertWindowUpdateUi());
}
