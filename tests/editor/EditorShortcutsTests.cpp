/*
 * Sends synthetic key presses straight to ChordsEditor::keyPressed. Each test checks both the
 * return value, which says whether the editor handled the key, and the processor state the key
 * changes. Space toggles the transport, Return and R roll, E toggles ear mode, and A toggles
 * automatic rolls; modifiers rule some of these out. The editor is never shown, so keys go to
 * keyPressed directly and the message loop is pumped by hand after presses whose effect is checked
 * through the transport.
 */
#include "EditorTestHelpers.h"

namespace
{
// Builds a KeyPress from a key code, a modifier bit set and the typed character; the character
// defaults to 0 for keys that type nothing.
juce::KeyPress key (int code, int modifiers = 0, juce::juce_wchar character = 0)
{
    return juce::KeyPress (code, juce::ModifierKeys (modifiers), character);
}

// Runs the message loop for 20 ms, so anything the press posted to the message thread is handled
// before the state is read.
void pumpMessages() { juce::MessageManager::getInstance()->runDispatchLoopUntil (20); }

// Plain ints, so they can be passed as the modifiers argument of key and listed in a range-for.
constexpr int shift = juce::ModifierKeys::shiftModifier;
constexpr int ctrl = juce::ModifierKeys::ctrlModifier;
constexpr int alt = juce::ModifierKeys::altModifier;
} // namespace

TEST (EditorShortcuts, SpaceStartsAndStopsOnlyWithoutModifiers)
{
    EditorFixture f;
    auto& proc = *f.processor;

    EXPECT_TRUE (f.editor->keyPressed (key (juce::KeyPress::spaceKey, 0, ' ')));
    pumpMessages();
    EXPECT_TRUE (proc.playing.load());

    EXPECT_TRUE (f.editor->keyPressed (key (juce::KeyPress::spaceKey, 0, ' ')));
    pumpMessages();
    EXPECT_FALSE (proc.playing.load());

    // With any modifier, space goes unhandled, so the transport stays stopped after the second
    // press stopped it.
    for (int modifier : { ctrl, shift, alt })
    {
        EXPECT_FALSE (f.editor->keyPressed (key (juce::KeyPress::spaceKey, modifier, ' ')));
        pumpMessages();
        EXPECT_FALSE (proc.playing.load()) << "modifier " << modifier;
    }
}

TEST (EditorShortcuts, RollKeys)
{
    struct Case
    {
        const char* name;
        juce::KeyPress press;
        bool rolls;
    };
    // Return rolls only without modifiers, while R rolls with or without shift or ctrl; x is a key
    // the editor does not handle.
    const Case cases[] = {
        { "Return", key (juce::KeyPress::returnKey, 0, '\r'), true },
        { "Shift+Return", key (juce::KeyPress::returnKey, shift, '\r'), false },
        { "Ctrl+Return", key (juce::KeyPress::returnKey, ctrl, '\r'), false },
        { "r", key ('R', 0, 'r'), true },
        { "Shift+R", key ('R', shift, 'R'), true },
        { "Ctrl+r", key ('R', ctrl, 'r'), true },
        { "x", key ('X', 0, 'x'), false },
    };

    for (const auto& c : cases)
    {
        // A fresh fixture per case keeps one case's rollCount and flash out of the next.
        EditorFixture f;
        const int before = f.processor->rollCount.load();
        EXPECT_EQ (f.editor->keyPressed (c.press), c.rolls) << c.name;
        // Handling the key and rolling go together: a handled roll key adds exactly one to
        // rollCount, and an unhandled one adds none.
        EXPECT_EQ (f.processor->rollCount.load() - before, c.rolls ? 1 : 0) << c.name;
        if (c.rolls)
        {
            EXPECT_FLOAT_EQ (f.probe().rollFlash(), 1.0f) << c.name;
        }
    }
}

TEST (EditorShortcuts, EarModeKeyHidesEveryCardAgain)
{
    EditorFixture f;
    auto p = f.probe();

    // Turning ear mode on hides all four cards.
    EXPECT_TRUE (f.editor->keyPressed (key ('E', 0, 'e')));
    EXPECT_TRUE (f.processor->earMode.load());
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE (p.card (i).isHidden);

    // onReveal is the card's own reveal action, called here in place of a click.
    p.card (1).onReveal();
    EXPECT_FALSE (p.card (1).isHidden);

    // Shift+E still toggles. Switching ear mode off clears the editor's revealed flag for card 1.
    EXPECT_TRUE (f.editor->keyPressed (key ('E', shift, 'E')));
    EXPECT_FALSE (f.processor->earMode.load());
    EXPECT_FALSE (p.revealed (1));

    f.editor->keyPressed (key ('E', 0, 'e'));
    EXPECT_TRUE (p.card (1).isHidden) << "switching on again starts hidden";
}

TEST (EditorShortcuts, AutoKeyRevertsAQueuedAutomaticRoll)
{
    EditorFixture f;
    auto p = f.probe();
    auto& proc = *f.processor;

    // A turns automatic rolling on and enables the loop-count selector.
    EXPECT_TRUE (f.editor->keyPressed (key ('A', 0, 'a')));
    EXPECT_TRUE (proc.autoRoll.load());
    EXPECT_TRUE (p.autoLoops().isEnabled());

    f.startPlaying();
    const auto before = proc.series;
    // Setting autoRollRequested and calling the processor's timer by hand queues an automatic roll
    // while playing.
    proc.autoRollRequested = true;
    proc.timerCallback();
    ASSERT_TRUE (proc.rollQueued.load());
    ASSERT_TRUE (proc.queuedRollIsAuto);

    // Switching automatic rolling off takes back the automatic roll still queued, leaves the
    // series as it was, and fades the selector to about 0.35 alpha.
    EXPECT_TRUE (f.editor->keyPressed (key ('A', 0, 'A')));
    EXPECT_FALSE (proc.autoRoll.load());
    EXPECT_FALSE (proc.rollQueued.load());
    EXPECT_EQ (proc.series, before);
    EXPECT_FALSE (p.autoLoops().isEnabled());
    EXPECT_NEAR (p.autoLoops().getAlpha(), 0.35f, 0.01f);

    f.editor->keyPressed (key ('A', 0, 'a'));
    EXPECT_EQ (proc.series, before) << "switching it on again does not roll";
}
