/*
 * Checks that the editor's ticks repaint only what changed, using a cached component image that
 * records invalidated areas instead of drawing them. RecordedEditor shows the editor so repaints
 * propagate and attaches the recorder. settle() absorbs the repaints from construction and setup,
 * so each test sees only what its own changes cause.
 */
#include "EditorTestHelpers.h"

namespace
{
/** Records every area of the editor marked for repainting, whether asked for by the editor itself
    or passed up by one of its children. Stands in for the window, which the tests do not have. */
class RepaintRecorder : public juce::CachedComponentImage
{
public:
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        // A whole-component invalidation is recorded as one huge rectangle, so it can never pass a
        // check that expects a small area.
        areas.add ({ 0, 0, 1 << 20, 1 << 20 });
        return true;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.add (area);
        return true;
    }
    void releaseResources() override {}

    juce::Array<juce::Rectangle<int>> areas;
};

/** An editor shown (so repaints propagate) with the recorder attached. */
struct RecordedEditor : EditorFixture
{
    explicit RecordedEditor (bool hosted = false)
        : EditorFixture (hosted)
    {
        editor->setVisible (true);
        // The editor takes ownership of the recorder. Detaching it in the destructor deletes it
        // while the editor still exists.
        editor->setCachedComponentImage (recorder);
    }

    ~RecordedEditor() { editor->setCachedComponentImage (nullptr); }

    /** Ticks until the editor has caught up, then forgets what it repainted so far. */
    void settle()
    {
        // Any state change made in setup must come before settle(), or its repaints will be left
        // in the record the test reads.
        ticks (20);
        recorder->areas.clear();
    }

    juce::Array<juce::Rectangle<int>>& areas() { return recorder->areas; }

    RepaintRecorder* recorder = new RepaintRecorder();
};
} // namespace

TEST (EditorPolling, IdleTicksRepaintNothing)
{
    struct Case
    {
        const char* name;
        bool hosted;
        bool playing;
    };
    const Case cases[] = { { "stopped", false, false },
                           { "playing", false, true },
                           { "hosted", true, false } };

    for (const auto& c : cases)
    {
        RecordedEditor f (c.hosted);
        if (c.playing)
            f.startPlaying();

        f.settle();
        // With nothing changing, 300 ticks must record no repaint at all in each of the three
        // states.
        f.ticks (300);
        EXPECT_TRUE (f.areas().isEmpty())
            << c.name << ": " << f.areas().size() << " repaints, first " << f.areas()[0].toString();
    }
}

TEST (EditorPolling, ProgressRepaintsOnlyTheSoundingCardAndItsGlow)
{
    RecordedEditor f;
    auto p = f.probe();
    f.startPlaying();
    f.settle();

    const int current = f.processor->currentChordIndex.load();
    ASSERT_GE (current, 0);
    // A 0.01 step is above the 0.005 threshold and repaints only inside the sounding card. The
    // 0.004 step below repaints nothing.
    f.processor->chordProgress = p.card (current).progress + 0.01f;
    f.ticks (1);

    ASSERT_FALSE (f.areas().isEmpty());
    for (const auto& area : f.areas())
        EXPECT_TRUE (p.card (current).getBounds().contains (area)) << area.toString();

    f.areas().clear();
    f.processor->chordProgress = p.card (current).progress + 0.004f;
    f.ticks (1);
    EXPECT_TRUE (f.areas().isEmpty()) << "steps of 0.005 or less are not shown";

    // Moving the current chord repaints the new card expanded 24 pixels on every side, the reach
    // of its glow, and never the whole editor.
    f.processor->currentChordIndex = (current + 1) % 4;
    f.ticks (1);
    const auto glow = p.card ((current + 1) % 4).getBounds().expanded (24);
    EXPECT_TRUE (f.areas().contains (glow));
    for (const auto& area : f.areas())
        EXPECT_LT (area.getHeight(), f.editor->getHeight()) << "no whole-editor repaint";
}

TEST (EditorPolling, MasksAndMeterRepaintTheirOwnAreas)
{
    RecordedEditor f;
    auto p = f.probe();
    f.settle();

    // One bit in the sounding-note mask repaints exactly the monitor's bounds, once.
    f.processor->soundingMaskLow = 1ull << 60;
    f.ticks (1);
    ASSERT_EQ (f.areas().size(), 1);
    EXPECT_EQ (f.areas()[0], p.monitor().getBounds());

    f.areas().clear();
    f.processor->outputPeak = 0.5f;
    f.ticks (1);
    ASSERT_EQ (f.areas().size(), 1);
    // A peak change repaints the meter grown by 2 pixels on each side, once.
    EXPECT_EQ (f.areas()[0], p.meter().expanded (2));

    f.processor->outputPeak = 0.0f;
    // Two hundred ticks let the meter fall from 0.5 to zero, after which fifty more ticks repaint
    // nothing.
    f.ticks (200);
    f.areas().clear();
    f.ticks (50);
    EXPECT_TRUE (f.areas().isEmpty()) << "a decayed meter settles at zero";
}
