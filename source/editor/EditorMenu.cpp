/*
 * Builds the popup menu anew each time it is shown, so the ear-mode tick shows the processor's
 * state when the menu opens. The menu is shown asynchronously and anchored to the menu button.
 */
#include "editor/ChordsEditor.h"
#include "processor/ChordsProcessor.h"
#include "ui/AboutDialog.h"
#include "update/UpdateCheck.h"

#include <ProjectInfo.h>

juce::PopupMenu ChordsEditor::createMenu()
{
    juce::PopupMenu menu;

    menu.addItem ("Check for Updates...",
                  [] { startUpdateCheck (UpdateCheckRequest::forThisBuild()); });
    menu.addSeparator();

    juce::PopupMenu::Item earItem ("Toggle ear workout mode");
    earItem.setTicked (chordsProcessor.earMode.load());
    // The action runs after the menu closes, when the editor may be gone, so it checks a
    // SafePointer and reads earMode again instead of using the tick state.
    earItem.setAction (
        [editor = juce::Component::SafePointer<ChordsEditor> (this)]
        {
            if (editor != nullptr)
                editor->setEarMode (! editor->chordsProcessor.earMode.load());
        });
    menu.addItem (std::move (earItem));
    menu.addSeparator();

    menu.addItem (
        "About " + juce::String (ProjectInfo::productName) + "...",
        [] { ui::showAboutDialog ("About " + juce::String (ProjectInfo::productName), 17.5f); });
    return menu;
}

void ChordsEditor::showMenu()
{
    createMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&menuButton));
}
