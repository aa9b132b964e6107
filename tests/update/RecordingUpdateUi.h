#pragma once

#include "update/UpdateDialog.h"

#include <vector>

/** Records the dialogs a check would show and the pages it would open. */
class RecordingUpdateUi final : public UpdateCheckUi
{
public:
    void showDialog (const UpdateDialog& dialog, std::function<void (int)> onResult) override
    {
        dialogs.push_back (dialog);
        results.push_back (std::move (onResult));
    }

    void openInBrowser (const juce::String& address) override { opened.add (address); }

    std::vector<UpdateDialog> dialogs;
    std::vector<std::function<void (int)>> results;
    juce::StringArray opened;
};
