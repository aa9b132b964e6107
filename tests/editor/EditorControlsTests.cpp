/*
 * Checks that each control in the chord and loop panels writes its processor setting, and that
 * syncFromProcessor maps settings back onto the controls. Selectors are clicked at their cell
 * centres through clickOption. Combo boxes are set with synchronous notification, so their
 * handlers have run by the next line. Buttons use triggerClick, which delivers its click through
 * the message queue, so a short message-loop run follows. The expectations fix the option-to-value
 * tables and show how values without an option of their own are displayed.
 */
#include "EditorTestHelpers.h"

#include "theory/Keys.h"

namespace
{
/** Clicks option `index` of a selector in the middle of its cell. */
void clickOption (ui::SegmentedSelector& selector, int index)
{
    // Cells are equal slices of the width, so option i is centred at (i + 0.5) × width / count;
    // option 1 of three cells across 120 pixels sits at x = 60.
    const float cell = (float) selector.getWidth() / (float) selector.getNumOptions();
    clickAt (selector, { cell * ((float) index + 0.5f), (float) selector.getHeight() / 2.0f });
}

void selectItem (juce::ComboBox& box, int id)
{
    // sendNotificationSync runs the box's listener inside this call, so the processor is updated
    // by the time the helper returns.
    box.setSelectedId (id, juce::sendNotificationSync);
}
} // namespace

// Option 0 turns off both sevenths and ninths, option 1 gives sevenths only, and option 2 gives
// both. The cases are ordered so each click moves to a different option than the one before.
TEST (EditorControls, ChordTypeSelectorSetsSeventhsAndNinths)
{
    struct Case
    {
        int option;
        bool sevenths;
        bool ninths;
    };
    const Case cases[] = { { 2, true, true }, { 0, false, false }, { 1, true, false } };

    EditorFixture f;
    auto p = f.probe();
    for (const auto& c : cases)
    {
        clickOption (p.chordType(), c.option);
        EXPECT_EQ (f.processor->useSevenths, c.sevenths) << "option " << c.option;
        EXPECT_EQ (f.processor->ninths, c.ninths) << "option " << c.option;
    }
}

// Both selectors map options 0, 1, 2 to 1, 2 and 4. Auto-roll is switched on first because the
// loops selector ignores clicks while it is off.
TEST (EditorControls, ThirdOptionOfLoopsAndBarsMeansFour)
{
    EditorFixture f;
    auto p = f.probe();
    f.processor->setAutoRoll (true);
    f.editor->syncFromProcessor();

    struct Case
    {
        int option;
        int value;
    };
    for (const auto& c : { Case { 2, 4 }, Case { 0, 1 }, Case { 1, 2 } })
    {
        clickOption (p.autoLoops(), c.option);
        clickOption (p.bars(), c.option);
        EXPECT_EQ (f.processor->autoRollLoops.load(), c.value) << "option " << c.option;
        EXPECT_EQ (f.processor->barsPerChord.load(), c.value) << "option " << c.option;
    }

    // A value of 3 has no option of its own, and the two selectors round it differently: bars
    // shows it on the last option, loops on the middle one.
    f.processor->barsPerChord = 3;
    f.processor->autoRollLoops = 3;
    f.editor->syncFromProcessor();
    EXPECT_EQ (p.bars().getSelectedIndex(), 2) << "3 bars show as the last option";
    EXPECT_EQ (p.autoLoops().getSelectedIndex(), 1) << "3 loops show as 2";
}

TEST (EditorControls, LoopsSelectorIsUsableOnlyWithAutoRoll)
{
    EditorFixture f;
    auto p = f.probe();

    // Without auto-roll the loops selector is disabled and drawn at about 35% alpha. The click on
    // option 2, which would mean 4, leaves the default of 2.
    EXPECT_FALSE (p.autoLoops().isEnabled());
    EXPECT_NEAR (p.autoLoops().getAlpha(), 0.35f, 0.01f);
    clickOption (p.autoLoops(), 2);
    EXPECT_EQ (f.processor->autoRollLoops.load(), 2) << "a disabled selector ignores clicks";

    p.autoRoll().triggerClick();
    // triggerClick posts its click, so the message loop runs for 20 ms before the toggle's effect
    // is checked.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_TRUE (f.processor->autoRoll.load());
    EXPECT_TRUE (p.autoLoops().isEnabled());
    EXPECT_NEAR (p.autoLoops().getAlpha(), 1.0f, 0.01f);
}

// The octave setting is a bit mask with one bit per option: option 0 is 1, option 1 is 2, option 2
// is 4. A click toggles its bit unless that would clear the last one.
TEST (EditorControls, OctaveSelectorNeverEmpties)
{
    EditorFixture f;
    auto p = f.probe();
    ASSERT_TRUE (p.octaves().isMultiSelect());
    ASSERT_EQ (f.processor->octaves.load(), 2);

    // The default mask 2 lights option 1 only, so clicking it again is refused.
    clickOption (p.octaves(), 1);
    EXPECT_EQ (f.processor->octaves.load(), 2) << "the only lit option stays lit";

    // Trace: 2 | 4 = 6, then 6 | 1 = 7. Clearing options 1 and 2 leaves 1. Clicking option 0 would
    // then leave nothing, so the mask stays 1.
    clickOption (p.octaves(), 2);
    EXPECT_EQ (f.processor->octaves.load(), 6);
    clickOption (p.octaves(), 0);
    EXPECT_EQ (f.processor->octaves.load(), 7);
    clickOption (p.octaves(), 1);
    clickOption (p.octaves(), 2);
    EXPECT_EQ (f.processor->octaves.load(), 1);
    clickOption (p.octaves(), 0);
    EXPECT_EQ (f.processor->octaves.load(), 1);

    // Writing 0 straight into the processor bypasses the selector's refusal; the display still
    // shows mask 1.
    f.processor->octaves = 0;
    f.editor->syncFromProcessor();
    EXPECT_EQ (p.octaves().getSelectedMask(), 1) << "out-of-range masks are clamped for display";
}

// Switching from major to minor keeps a key's name when the minor list has it and otherwise lands
// on another name: E stays E, while Db becomes A.
TEST (EditorControls, ScaleChangeKeepsTheKeyByName)
{
    struct Case
    {
        const char* majorKey;
        const char* minorKey;
    };
    const Case cases[] = { { "E", "E" }, { "Db", "A" } };

    for (const auto& c : cases)
    {
        // A fresh fixture per case, so the second case does not start from the first case's minor
        // scale.
        EditorFixture f;
        auto p = f.probe();
        const int majorIndex = keyNamesForScale (majorScale).indexOf (c.majorKey);
        ASSERT_GE (majorIndex, 0);
        // Combo box ids are list index + 1, so key index 0 is id 1; the scale box below uses the
        // same offset.
        selectItem (p.keyBox(), majorIndex + 1);
        ASSERT_EQ (f.processor->keyIndex, majorIndex);

        selectItem (p.scaleBox(), minorScale + 1);

        EXPECT_EQ (f.processor->keyScale, minorScale);
        EXPECT_EQ (p.keyBox().getText(), c.minorKey) << c.majorKey;
        EXPECT_EQ (f.processor->keyIndex, keyNamesForScale (minorScale).indexOf (c.minorKey));
    }
}

// Six buttons and four knobs each write one processor field. The button clicks are queued first
// and delivered together by one 20 ms message-loop run.
TEST (EditorControls, TogglesAndKnobsWriteTheirSettings)
{
    EditorFixture f;
    auto p = f.probe();
    auto& proc = *f.processor;

    p.sus().triggerClick();
    p.keyLock().triggerClick();
    p.bass().triggerClick();
    p.freeze().triggerClick();
    p.click().triggerClick();
    p.panic().triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    EXPECT_TRUE (proc.sus);
    EXPECT_TRUE (proc.keyLock);
    EXPECT_TRUE (proc.bassNote.load());
    EXPECT_TRUE (proc.freeze.load());
    EXPECT_TRUE (proc.metronome.load());
    EXPECT_TRUE (proc.panicRequested.load());

    // Sliders are set with synchronous notification, so these writes need no message-loop run.
    p.velocity().setValue (100.0, juce::sendNotificationSync);
    p.level().setValue (-6.5, juce::sendNotificationSync);
    p.clickVol().setValue (3.0, juce::sendNotificationSync);
    p.bpm().setValue (140.0, juce::sendNotificationSync);
    EXPECT_EQ (proc.noteVelocity.load(), 100);
    EXPECT_FLOAT_EQ (proc.synthVol.load(), -6.5f);
    EXPECT_FLOAT_EQ (proc.clickVol.load(), 3.0f);
    EXPECT_FLOAT_EQ (proc.bpm.load(), 140.0f);

    // Double-click return values are 91 for velocity and 0 for level and click volume. The bpm
    // slider's is not checked.
    EXPECT_DOUBLE_EQ (p.velocity().getDoubleClickReturnValue(), 91.0);
    EXPECT_DOUBLE_EQ (p.level().getDoubleClickReturnValue(), 0.0);
    EXPECT_DOUBLE_EQ (p.clickVol().getDoubleClickReturnValue(), 0.0);
}

// Option 5 gives six chords, yet a length of 12 shows as option 7. The option index therefore does
// not track length − 1 across the whole range.
TEST (EditorControls, CountSelectorResizesTheSeries)
{
    EditorFixture f;
    auto p = f.probe();

    clickOption (p.count(), 5);
    EXPECT_EQ (f.processor->seriesLength, 6);
    EXPECT_EQ (p.visibleCards(), 6);

    f.processor->seriesLength = 12;
    f.editor->syncFromProcessor();
    EXPECT_EQ (p.count().getSelectedIndex(), 7);
}

// Stand-alone, the output list has no id 50 and starts on id 1, with built-in sounds at ids 1, 5
// and 10 among others.
TEST (EditorControls, OutputListStandalone)
{
    EditorFixture f;
    auto p = f.probe();
    auto& box = p.output();

    EXPECT_EQ (box.indexOfItemId (50), -1) << "no MIDI to DAW stand-alone";
    EXPECT_EQ (box.getSelectedId(), 1);
    EXPECT_EQ (box.getItemText (box.indexOfItemId (1)), "Warm Pad");
    EXPECT_EQ (box.getItemText (box.indexOfItemId (5)), "Piano");
    EXPECT_EQ (box.getItemText (box.indexOfItemId (10)), "Bells");

    // Id 6 is the sound the processor reports as synth:epiano. Rebuilding the list reselects it
    // instead of falling back to id 1.
    selectItem (box, 6);
    EXPECT_EQ (f.processor->getOutput(), "synth:epiano");
    f.editor->fillOutputList();
    EXPECT_EQ (box.getSelectedId(), 6) << "a rebuilt list keeps the current sound";
}

// Hosted, id 50 is the first item and is selected, and every id stays below 100, the range the
// test keeps free of MIDI devices.
TEST (EditorControls, OutputListHosted)
{
    EditorFixture f (true);
    auto p = f.probe();
    auto& box = p.output();

    EXPECT_EQ (box.getItemId (0), 50);
    EXPECT_EQ (box.getItemText (0), "MIDI to DAW");
    EXPECT_EQ (box.getSelectedId(), 50);
    for (int i = 0; i < box.getNumItems(); ++i)
        EXPECT_LT (box.getItemId (i), 100) << "no MIDI devices hosted";

    // Picking id 2 turns the built-in synth on. Going back to id 50 empties the output name and
    // turns the synth off again.
    selectItem (box, 2);
    EXPECT_TRUE (f.processor->useBuiltInSynth.load());
    selectItem (box, 50);
    EXPECT_EQ (f.processor->getOutput(), "");
    EXPECT_FALSE (f.processor->useBuiltInSynth.load());
}
