/*
 * Builds the three possible answers of an update check as plain dialog values, then shows one
 * through a replaceable UI seam. makeUpdateDialog chooses between a failed check, a newer release
 * and an up-to-date build by comparing the newest tag with the running version.
 * presentUpdateDialog hands the dialog to the seam and opens addressOnAccept when the callback
 * reports result 1. The JUCE alert-window implementation sits in an anonymous namespace and is
 * reached only through createAlertWindowUpdateUi.
 */
#include "update/UpdateDialog.h"

#include "update/ReleaseVersions.h"

#include "ProjectInfo.h"

UpdateCheckRequest UpdateCheckRequest::forThisBuild()
{
    return { "chords-v", ProjectInfo::productName, ProjectInfo::versionString };
}

UpdateDialog makeUpdateDialog (const juce::String& newestTag, const UpdateCheckRequest& request,
                               const UpdateCheckSettings& settings)
{
    // An empty tag stands for a failed check; the dialog still offers the release list page as a
    // way forward.
    if (newestTag.isEmpty())
        return { "Check for Updates",
                 "Couldn't reach GitHub. Open the releases page instead?",
                 { "Open", "Close" },
                 juce::MessageBoxIconType::WarningIcon,
                 settings.releasesPageUrl() };

    // Removes the prefix by its length, so the tag is expected to begin with it; "chords-v1.4.0"
    // with the 8-character prefix "chords-v" gives "1.4.0".
    const auto newest = newestTag.substring (request.tagPrefix.length());

    // The version shown is the stripped one, but the link is built from the full tag, because
    // release pages are addressed by tag.
    if (isNewerVersion (newest, request.currentVersion))
        return { "Update Available",
                 request.appName + " " + newest + " is available (you have "
                     + request.currentVersion + ").",
                 { "Get It", "Later" },
                 juce::MessageBoxIconType::InfoIcon,
                 settings.releaseTagPageUrl (newestTag) };

    // The empty address makes the single button's result open nothing.
    return { "Check for Updates",
             "You're up to date. " + request.appName + " " + request.currentVersion + ".",
             { "OK" },
             juce::MessageBoxIconType::InfoIcon,
             {} };
}

void presentUpdateDialog (const UpdateDialog& dialog, std::shared_ptr<UpdateCheckUi> ui)
{
    // The seam is bound before ui is moved into the callback's capture, so the call never goes
    // through a moved-from pointer; the captured shared_ptr keeps the UI object alive until the
    // callback runs.
    auto& seam = *ui;
    seam.showDialog (dialog,
                     [ui = std::move (ui), address = dialog.addressOnAccept] (int result)
                     {
                         // Only the first button (result 1) opens a page, and only when there is
                         // an address; any other way of closing gives 0.
                         if (result == 1 && address.isNotEmpty())
                             ui->openInBrowser (address);
                     });
}

namespace
{
class AlertWindowUpdateUi final : public UpdateCheckUi
{
public:
    void showDialog (const UpdateDialog& dialog, std::function<void (int)> onResult) override
    {
        auto options = juce::MessageBoxOptions()
                           .withIconType (dialog.icon)
                           .withTitle (dialog.title)
                           .withMessage (dialog.message);

        // Buttons are added in the dialog's order, so the first text becomes the first button.
        for (const auto& text : dialog.buttons)
            options = options.withButton (text);

        juce::AlertWindow::showAsync (options, std::move (onResult));
    }

    void openInBrowser (const juce::String& address) override
    {
        juce::URL (address).launchInDefaultBrowser();
    }
};
} // namespace

// Returned as a shared pointer so the result callback built in presentUpdateDialog can hold the UI
// alive.
std::shared_ptr<UpdateCheckUi> createAlertWindowUpdateUi()
{
    return std::make_shared<AlertWindowUpdateUi>();
}
