/*
 * Drives ChordsEditor through an EditorFixture and reads its private children through
 * ChordsEditorProbe. The checks cover layout, focus, labels and how the editor mirrors processor
 * state. Most tests change fields on the processor, call the editor's timer callback by hand one
 * or more times, then compare widgets against the processor. Stand-alone and hosted fixtures
 * differ in keyboard focus, tempo following, card jumping and output polling. Each test builds its
 * own fixture, so no state carries from one test to the next.
 */
#include "EditorTestHelpers.h"

TEST (EditorShell, ChildrenAndFocus)
{
    EditorFixture standalone;
    // Passing true builds the processor as a VST3 plug-in, so the editor takes its hosted path.
    EditorFixture hosted (true);

    // Only the stand-alone editor asks for keyboard focus; the hosted one does not.
    EXPECT_TRUE (standalone.editor->getWantsKeyboardFocus());
    EXPECT_FALSE (hosted.editor->getWantsKeyboardFocus());

    auto p = standalone.probe();
    // None of these children may take focus, so keyboard focus stays with the editor, where the
    // shortcuts are handled.
    for (juce::Component* c : std::initializer_list<juce::Component*> {
             &p.transport(), &p.roll(), &p.bpm(), &p.output(), &p.octaves(), &p.velocity() })
        EXPECT_FALSE (c->getWantsKeyboardFocus());

    // Of the numCards card slots, only the first four start visible.
    for (int i = 0; i < ChordsEditor::numCards; ++i)
        EXPECT_EQ (p.card (i).isVisible(), i < 4);

    EXPECT_EQ (p.roll().getButtonText(), "Roll");
    // The menu button shows a single non-ASCII glyph. It is built from UTF-8 bytes so the
    // comparison does not depend on the source file's encoding.
    EXPECT_EQ (p.menu().getButtonText(), juce::String (juce::CharPointer_UTF8 ("\xe2\x8b\xaf")));
    EXPECT_EQ (p.routingLink().getButtonText(), "No sound? Routing Help");
    // toString (true) keeps any parameters, so the whole link target, including its anchor, is
    // compared.
    EXPECT_EQ (p.routingLink().getURL().toString (true),
               "https://github.com/quillmoss/Dorvan#troubleshooting");
    EXPECT_EQ (p.bpm().getName(), "bpm");
    EXPECT_EQ (p.bpm().getTextFromValue (120.0), "120 BPM");
}

TEST (EditorShell, SyncCopiesSettingsWithoutWritingBack)
{
    EditorFixture f;
    auto p = f.probe();
    auto& proc = *f.processor;

    // Each setting gets a distinctive value before a single sync, so any field the sync skips
    // shows up as a mismatch below.
    proc.ninths = true;
    proc.useSevenths = true;
    proc.simplify = false;
    proc.keyScale = 2;
    proc.keyIndex = 3;
    proc.octaves = 5;
    proc.openVoicing = true;
    proc.smoothVoicing = true;
    proc.metronome = true;
    proc.bpm = 133.0f;
    proc.autoRollLoops = 4;
    // syncFromProcessor is called directly rather than waiting for a timer tick.
    f.editor->syncFromProcessor();

    // With both ninths and useSevenths set, the chord-type selector is expected on index 2.
    EXPECT_EQ (p.chordType().getSelectedIndex(), 2);
    EXPECT_FALSE (p.simplify().getToggleState());
    // Combo box IDs run one above the processor's zero-based indices: keyScale 2 gives ID 3, and
    // keyIndex 3 gives ID 4.
    EXPECT_EQ (p.scaleBox().getSelectedId(), 3);
    EXPECT_EQ (p.keyBox().getSelectedId(), 4);
    // octaves is used as a bit mask as is: 5 selects the segments for bits 0 and 2.
    EXPECT_EQ (p.octaves().getSelectedMask(), 5);
    EXPECT_EQ (p.voicing().getSelectedIndex(), 1);
    EXPECT_TRUE (p.smooth().getToggleState());
    EXPECT_TRUE (p.click().getToggleState());
    EXPECT_DOUBLE_EQ (p.bpm().getValue(), 133.0);
    // Four auto-roll loops are expected to appear as segment index 2.
    EXPECT_EQ (p.autoLoops().getSelectedIndex(), 2);

    // If setting a widget fired its change handler, the processor would be rewritten from the
    // widgets; these checks catch that.
    EXPECT_EQ (proc.keyScale, 2) << "nothing echoes back";
    EXPECT_EQ (proc.keyIndex, 3);
}

TEST (EditorShell, RollFlashDecaysAndStops)
{
    EditorFixture f;
    auto p = f.probe();

    // rollNow sets rollFlash to 1 at once.
    f.editor->rollNow();
    EXPECT_FLOAT_EQ (p.rollFlash(), 1.0f);

    // Each tick multiplies the flash by 0.68 and shows it as litAmt: 0.68, then 0.68^2 = 0.4624,
    // then 0.68^3 = 0.314432.
    const float expected[] = { 0.68f, 0.4624f, 0.314432f };
    for (float value : expected)
    {
        f.ticks (1);
        EXPECT_NEAR (p.rollLit(), value, 1.0e-5f);
    }

    // 0.68^15 would still be about 0.003, so after 3 + 12 = 15 ticks the editor must have cut the
    // flash to exactly zero.
    f.ticks (12);
    EXPECT_FLOAT_EQ (p.rollLit(), 0.0f) << "the flash ends after 15 ticks";
    EXPECT_FLOAT_EQ (p.rollFlash(), 0.0f);
}

TEST (EditorShell, RollsMadeElsewhereFlashTheRollButton)
{
    EditorFixture f;
    auto p = f.probe();

    // Rolling on the processor sets no flash directly; the editor notices the roll on its next
    // tick through rollCount.
    f.processor->roll();
    f.ticks (1);
    EXPECT_NEAR (p.rollLit(), 0.68f, 1.0e-5f) << "a roll without a click is seen through rollCount";

    // Twenty ticks let the first flash run out before the transport starts.
    f.ticks (20);
    f.startPlaying();
    // While playing, the roll is only queued, so the button stays dark until the queued chord
    // actually sounds.
    f.processor->roll();
    f.ticks (20);
    ASSERT_TRUE (f.processor->rollQueued.load());
    ASSERT_FLOAT_EQ (p.rollLit(), 0.0f);

    // Reaching the next chord makes the queued roll sound, and the editor flashes the button for
    // it.
    f.playToNextChord();
    f.ticks (1);
    EXPECT_NEAR (p.rollLit(), 0.68f, 1.0e-5f) << "the queued change sounding flashes again";
}

TEST (EditorShell, QueuedRollViewAndStopRestores)
{
    EditorFixture f;
    auto p = f.probe();
    auto& proc = *f.processor;
    f.startPlaying();

    // k is the sounding card. The card after it is pinned, so the queued roll is known to leave
    // that card alone.
    const int k = proc.currentChordIndex.load();
    ASSERT_GE (k, 0);
    const auto soundingName = p.card (k).chordName;

    proc.pinned[(size_t) ((k + 1) % 4)] = true;
    f.editor->rollNow();
    ASSERT_TRUE (proc.rollQueued.load());
    f.ticks (1);

    EXPECT_EQ (p.card (k).chordName, soundingName) << "the sounding card keeps its chord";
    EXPECT_FALSE (p.card (k).isChanging);
    for (int i = 0; i < 4; ++i)
    {
        // Every other card shows the queued series and is marked changing exactly when its queued
        // chord differs from the sounding one.
        if (i != k)
            EXPECT_EQ (p.card (i).isChanging,
                       proc.series[(size_t) i] != proc.soundingSeries[(size_t) i])
                << "card " << i;
    }
    EXPECT_FALSE (p.card ((k + 1) % 4).isChanging) << "a pinned chord does not change";

    // Stopping drops the queued roll: the series returns to what was sounding, and every card
    // shows it again without a changing mark.
    proc.setPlaying (false);
    f.ticks (1);
    EXPECT_FALSE (proc.rollQueued.load());
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FALSE (p.card (i).isChanging);
        EXPECT_EQ (p.card (i).chordName, chordSymbol (proc.series[(size_t) i]));
    }
    EXPECT_EQ (p.card (k).chordName, soundingName) << "stopping reverts the queued roll";
    // The revert lights the roll button just as a roll does.
    EXPECT_NEAR (p.rollLit(), 0.68f, 1.0e-5f);
    EXPECT_FALSE (p.transport().getToggleState());
}

TEST (EditorShell, ShrinkingWhileQueuedKeepsTheSoundingCard)
{
    EditorFixture f;
    auto p = f.probe();
    auto& proc = *f.processor;
    f.startPlaying();
    // Advance until chord 2 sounds, so that shrinking to one chord leaves the sounding card beyond
    // the new length.
    while (proc.currentChordIndex.load() != 2)
        f.playToNextChord();

    proc.setSeriesLength (1);
    proc.roll();
    f.ticks (1);
    ASSERT_TRUE (proc.rollQueued.load());

    // Cards 0 to 2 stay shown although the series is now one chord long, because card 2 is still
    // sounding.
    EXPECT_EQ (p.visibleCards(), 3) << "cards up to the sounding one stay visible";
    EXPECT_EQ (p.card (2).chordName, chordSymbol (proc.soundingSeries[2]));
    // The card's right edge must stay at least 18 px inside the editor.
    EXPECT_LE (p.card (2).getRight(), f.editor->getWidth() - 18)
        << "the sounding card stays in view";
}

TEST (EditorShell, TimerFollowsTransportFreezeAutoAndOutput)
{
    EditorFixture f;
    auto p = f.probe();
    auto& proc = *f.processor;

    // All four states are set on the processor at once, and a single tick must copy each one to
    // its widget.
    proc.setPlaying (true);
    proc.freeze = true;
    proc.setAutoRoll (true);
    // An empty output name means no built-in instrument, so the level knob is hidden; "synth:sine"
    // brings it back.
    proc.setOutput ("");
    f.ticks (1);

    EXPECT_TRUE (p.transport().getToggleState());
    EXPECT_TRUE (p.freeze().getToggleState());
    EXPECT_TRUE (p.autoRoll().getToggleState());
    EXPECT_TRUE (p.autoLoops().isEnabled());
    EXPECT_FALSE (p.level().isVisible()) << "no level knob without the built-in instrument";
    for (int i = 0; i < 4; ++i)
    {
        // Stand-alone cards can be clicked to jump while playing, which the pointing-hand cursor
        // signals.
        EXPECT_TRUE (p.card (i).jumpEnabled);
        EXPECT_EQ (p.card (i).getMouseCursor(),
                   juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    }

    proc.setOutput ("synth:sine");
    f.ticks (1);
    EXPECT_TRUE (p.level().isVisible());
}

TEST (EditorShell, HostedTempoFollowsTheHostAndCardsDoNotJump)
{
    EditorFixture f (true);
    auto p = f.probe();

    // Hosted, the slider follows the processor's bpm but ignores changes of 0.5 or less: 120.4
    // leaves it at 120, while 121 moves it.
    f.processor->bpm = 120.0f;
    f.ticks (1);
    EXPECT_DOUBLE_EQ (p.bpm().getValue(), 120.0);
    f.processor->bpm = 120.4f;
    f.ticks (1);
    EXPECT_DOUBLE_EQ (p.bpm().getValue(), 120.0) << "within 0.5 the slider stays";
    f.processor->bpm = 121.0f;
    f.ticks (1);
    EXPECT_DOUBLE_EQ (p.bpm().getValue(), 121.0);

    f.processor->setPlaying (true);
    f.ticks (1);
    // Hosted cards do not offer jumping, even while playing.
    EXPECT_FALSE (p.card (0).jumpEnabled);

    // The countdown keeps its value through 200 ticks, so the hosted editor never counts down
    // towards a device poll.
    const int countdown = p.pollCountdown();
    f.ticks (200);
    EXPECT_EQ (p.pollCountdown(), countdown) << "the output list is never polled hosted";
}

TEST (EditorShell, DevicePollEveryNinetyTicksStandalone)
{
    EditorFixture f;
    auto p = f.probe();
    // The stand-alone countdown starts at 90 and drops by one per tick. After 89 ticks it reads 1,
    // and the next tick reloads it to 90.
    EXPECT_EQ (p.pollCountdown(), 90);
    f.ticks (89);
    EXPECT_EQ (p.pollCountdown(), 1);
    f.ticks (1);
    EXPECT_EQ (p.pollCountdown(), 90);
}

TEST (EditorShell, CreateEditorReturnsTheRealEditor)
{
    // Uses the processor's own factory method. The editor's unique_ptr is declared after the
    // processor, so the editor is destroyed first.
    ChordsProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    EXPECT_NE (dynamic_cast<ChordsEditor*> (editor.get()), nullptr);
}

TEST (EditorShell, SnapshotDrawsWithoutAWindow)
{
    EditorFixture f;
    // Ear mode and a playing transport make the snapshot include hidden cards and a sounding
    // chord.
    f.processor->earMode = true;
    f.startPlaying();
    const auto image = f.editor->createComponentSnapshot (f.editor->getLocalBounds());
    // The editor is expected to be 920 by 726. Two pixels at x 460, one near the top and one lower
    // down, must differ.
    EXPECT_EQ (image.getWidth(), 920);
    EXPECT_EQ (image.getHeight(), 726);
    EXPECT_NE (image.getPixelAt (460, 30), image.getPixelAt (460, 300)) << "something was drawn";
}
