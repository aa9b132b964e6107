/*
 * Maps keys to the editor's transport, roll, ear mode and auto roll controls. Space and Return act
 * only without Shift, Ctrl or Alt, while the letters match in either case with any modifier.
 */
#include "editor/ChordsEditor.h"
#include "processor/ChordsProcessor.h"

bool ChordsEditor::keyPressed (const juce::KeyPress& key)
{
    const auto modifiers = key.getModifiers();
    const bool plain =
        ! (modifiers.isShiftDown() || modifiers.isCtrlDown() || modifiers.isAltDown());
    const auto character = key.getTextCharacter();

    if (key.getKeyCode() == juce::KeyPress::spaceKey && plain)
    {
        transportButton.triggerClick();
        return true;
    }

    if ((key.getKeyCode() == juce::KeyPress::returnKey && plain) || character == 'R'
        || character == 'r')
    {
        rollNow();
        return true;
    }

    if (character == 'E' || character == 'e')
    {
        setEarMode (! chordsProcessor.earMode.load());
        return true;
    }

    if (character == 'A' || character == 'a')
    {
        chordsProcessor.setAutoRoll (! chordsProcessor.autoRoll.load());
        syncFromProcessor();
        return true;
    }

    // Unhandled keys return false so that JUCE can pass them on.
    return false;
}
