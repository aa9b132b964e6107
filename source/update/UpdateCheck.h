#pragma once

#include "update/UpdateDialog.h"

/** Starts a check on a new background thread and returns at once. The thread fetches the
    release list, picks the newest tag and posts the answer to the message thread, where the
    matching dialog is shown through ui. Checks share nothing: starting one while another runs
    gives two dialogs. Message thread. */
void startUpdateCheck (const UpdateCheckRequest& request, const UpdateCheckSettings& settings,
                       std::shared_ptr<UpdateCheckUi> ui);

/** The same with the hosts from the environment and JUCE alert windows. Message thread. */
void startUpdateCheck (const UpdateCheckRequest& request);

/** The body of a successful GET of the release list, or an empty text when the request fails,
    times out or answers with a status outside 200..299. Blocks; background thread. */
juce::String fetchReleaseList (const UpdateCheckSettings& settings);
