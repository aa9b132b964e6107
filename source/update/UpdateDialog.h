#pragma once

#include "update/UpdateCheckSettings.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** The three texts a check carries from start to answer. */
struct UpdateCheckRequest
{
    juce::String tagPrefix;
    juce::String appName;
    juce::String currentVersion;

    /** This product: prefix "chords-v", its own name and version. */
    static UpdateCheckRequest forThisBuild();
};

/** One of the answers of a check, as it is shown. */
struct UpdateDialog
{
    juce::String title;
    juce::String message;

    /** The first button gives result 1, the second result 0. */
    juce::StringArray buttons;

    juce::MessageBoxIconType icon = juce::MessageBoxIconType::InfoIcon;

    /** Opened in the browser when the result is 1; empty when that button does nothing. */
    juce::String addressOnAccept;
};

/** The dialog for a finished check: the newest qualifying tag, or empty when the question
    could not be answered. */
UpdateDialog makeUpdateDialog (const juce::String& newestTag, const UpdateCheckRequest& request,
                               const UpdateCheckSettings& settings);

/** Where dialogs appear and pages open; tests replace it to watch without a window. */
class UpdateCheckUi
{
public:
    virtual ~UpdateCheckUi() = default;

    /** Shows the dialog and returns at once; onResult receives the pressed button's result, or 0
        when the dialog is closed another way. Message thread. */
    virtual void showDialog (const UpdateDialog& dialog, std::function<void (int)> onResult) = 0;

    /** Opens the address in the default browser. Message thread. */
    virtual void openInBrowser (const juce::String& address) = 0;
};

/** Shows the dialog through the seam and opens its address when the first button is pressed.
    Message thread. */
void presentUpdateDialog (const UpdateDialog& dialog, std::shared_ptr<UpdateCheckUi> ui);

/** JUCE alert windows drawn with the default look-and-feel, and the system browser. */
std::shared_ptr<UpdateCheckUi> createAlertWindowUpdateUi();
