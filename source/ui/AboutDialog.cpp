/*
 * Launches the About window asynchronously. The dialog owns a newly made AboutComponent through
 * setOwned, so the caller holds no pointer to it.
 */
#include "ui/AboutDialog.h"

#include "ui/AboutComponent.h"
#include "ui/Palette.h"

namespace ui
{
void showAboutDialog (const juce::String& title, float textHeight)
{
    juce::DialogWindow::LaunchOptions options;
    options.dialogTitle = title;
    options.dialogBackgroundColour = Palette::panel;
    options.content.setOwned (new AboutComponent (textHeight));
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = false;
    options.launchAsync();
}
} // namespace ui
