#include "editor/ChordsEditor.h"
#include "processor/ChordsProcessor.h"

namespace
{
/** The stand-alone window takes the keyboard focus when it is activated or its title bar is
    clicked; the shortcuts live in the editor, so the focus is handed on to it. */
class WindowFocusForwarder : public juce::FocusChangeListener
{
public:
    explicit WindowFocusForwarder (juce::Component& editorToFocus)
        : editor (editorToFocus)
    {
        juce::Desktop::getInstance().addFocusChangeListener (this);
    }

    ~WindowFocusForwarder() override
    {
        juce::Desktop::getInstance().removeFocusChangeListener (this);
    }

    void globalFocusChanged (juce::Component* focused) override
    {
        if (focused != nullptr && focused != &editor && focused->isParentOf (&editor))
            editor.grabKeyboardFocus();
    }

private:
    juce::Component& editor;
};
} // namespace

void ChordsEditor::forwardWindowFocus()
{
    windowFocusForwarder = std::make_unique<WindowFocusForwarder> (*this);
}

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

    return false;
}
