/*
 * Polls the processor's atomics on each timer tick and copies any change into the editor's
 * widgets. It keeps a cached copy of every value so that it repaints only what changed.
 * timerCallback runs the checks in a fixed order: pollCards handles the chord cards,
 * pollOutputDevices rescans MIDI outputs in standalone mode, and stepRollFlash fades the roll
 * button's glow. Both the flash and the meter decay by a constant factor per tick, so their speed
 * follows the timer rate.
 */
#include "editor/ChordCard.h"
#include "editor/ChordsEditor.h"
#include "editor/MonitorStrip.h"
#include "processor/ChordsProcessor.h"
#include "ui/LitAmount.h"

namespace
{
// A current card repaints only when its progress moves by more than this, which gives at most
// about 200 repaints per chord.
constexpr float progressThreshold = 0.005f;
// Multiplied into the flash on each tick. From 1.0 it falls below flashFloor after 15 ticks and is
// then snapped to 0.
constexpr float flashDecay = 0.68f;
constexpr float flashFloor = 0.004f;
// Per-tick fall of the meter. From a peak of 1.0 it reaches meterFloor after about 46 ticks.
constexpr float meterDecay = 0.86f;

/** Below -60 dB the meter counts as silent, so that its decay ends instead of leaving one
    segment lit until the float underflows. */
constexpr float meterFloor = 0.001f;
// Number of timer ticks between scans of the MIDI output list.
constexpr int devicePollTicks = 90;
} // namespace

void ChordsEditor::timerCallback()
{
    auto& p = chordsProcessor;

    // A changed series version means the chords changed, so the editor resyncs before the rest of
    // this tick reads them.
    if (p.seriesVersion != lastSeenVersion)
        syncFromProcessor();

    const bool playing = p.playing.load();
    // True only while a roll is queued during playback.
    const bool switching = playing && p.rollQueued.load();
    const int currentIndex = p.currentChordIndex.load();
    const float progress = p.chordProgress.load();

    const bool hide = MonitorStrip::shouldHideChord (p, revealed);
    if (hide != monitorStrip->hideChord)
    {
        monitorStrip->hideChord = hide;
        monitorStrip->repaint();
    }

    pollCards (currentIndex, progress);

    const auto maskLow = p.soundingMaskLow.load();
    const auto maskHigh = p.soundingMaskHigh.load();
    // The two 64-bit masks together cover MIDI notes 0 to 127, and the strip repaints when either
    // half changes.
    if (maskLow != maskLowCache || maskHigh != maskHighCache)
    {
        maskLowCache = maskLow;
        maskHighCache = maskHigh;
        monitorStrip->repaint();
    }

    // Outside standalone the slider follows the processor's tempo. The 0.5 tolerance avoids
    // resetting it for smaller differences.
    if (! standalone && std::abs (bpmSlider.getValue() - (double) p.bpm.load()) > 0.5)
        bpmSlider.setValue (p.bpm.load(), juce::dontSendNotification);

    if (standalone)
        pollOutputDevices();

    if (freezeButton.getToggleState() != p.freeze.load())
        freezeButton.setToggleState (p.freeze.load(), juce::dontSendNotification);

    if (autoButton.getToggleState() != p.autoRoll.load())
    {
        autoButton.setToggleState (p.autoRoll.load(), juce::dontSendNotification);
        updateAutoLoopsEnabled();
    }

    // Each roll counted by the processor relights the roll button.
    if (p.rollCount.load() != seenRollCount)
    {
        seenRollCount = p.rollCount.load();
        rollFlash = 1.0f;
    }

    // When a queued roll ends, the flash relights. A change in either direction resyncs the editor
    // and repaints the 56-pixel top band.
    if (switching != switchingCache)
    {
        if (! switching)
            rollFlash = 1.0f;

        switchingCache = switching;
        syncFromProcessor();
        repaint (0, 0, getWidth(), 56);
    }

    stepRollFlash();

    const bool builtIn = p.useBuiltInSynth.load();
    if (builtIn != builtInSynthCache)
    {
        builtInSynthCache = builtIn;
        levelKnob.setVisible (builtIn);
        repaint();
    }

    if (builtIn)
    {
        const int segmentsBefore = meterSegments (meterLevel);
        // The meter takes the higher of its decayed level and the new peak, so peaks show at once
        // and fall slowly. It repaints only when the number of lit segments changes.
        meterLevel = juce::jmax (meterLevel * meterDecay, p.outputPeak.load());
        if (meterLevel < meterFloor)
            meterLevel = 0.0f;

        if (meterSegments (meterLevel) != segmentsBefore)
            repaint (meterArea.expanded (2));
    }

    if (playing != playingCache)
    {
        playingCache = playing;
        transportButton.setToggleState (playing, juce::dontSendNotification);
        transportButton.repaint();
        repaint (0, 0, getWidth(), 56);
    }
}

// Cards can be clicked to jump only while playing standalone. A card that gains or loses current
// status repaints with a 24-pixel margin, so anything drawn outside its bounds is redrawn too.
void ChordsEditor::pollCards (int currentIndex, float progress)
{
    const bool jumpAllowed = chordsProcessor.playing.load() && standalone;

    for (int i = 0; i < numCards; ++i)
    {
        auto& card = *cards[i];

        if (jumpAllowed != card.jumpEnabled)
        {
            card.jumpEnabled = jumpAllowed;
            card.setMouseCursor (jumpAllowed ? juce::MouseCursor::PointingHandCursor
                                             : juce::MouseCursor::NormalCursor);
        }

        const bool current = i == currentIndex;
        if (current == card.isCurrent)
        {
            if (current && std::abs (card.progress - progress) > progressThreshold)
            {
                card.progress = progress;
                card.repaint();
            }
        }
        else
        {
            card.isCurrent = current;
            // A card that stops being current resets its progress to 0.
            card.progress = current ? progress : 0.0f;
            card.repaint();
            repaint (card.getBounds().expanded (24));
        }
    }
}

void ChordsEditor::pollOutputDevices()
{
    // Counts down to 0 before each scan, so the device query runs once every devicePollTicks
    // ticks.
    if (--devicePollCountdown > 0)
        return;

    devicePollCountdown = devicePollTicks;
    const auto devices = juce::MidiOutput::getAvailableDevices();

    // Compares identifiers in order, so a reordered but otherwise equal list also counts as
    // changed and refills the list.
    bool changed = devices.size() != outputDevices.size();
    for (int i = 0; ! changed && i < devices.size(); ++i)
        changed = devices.getReference (i).identifier != outputDevices.getReference (i).identifier;

    if (changed)
        fillOutputList();
}

void ChordsEditor::stepRollFlash()
{
    // The property holds the last amount set on the button. Reading it back lets the method stop
    // once the flash and the display both sit at 0.
    const auto shown = (float) static_cast<double> (
        rollButton.getProperties().getWithDefault (ui::litAmtProperty, 0.0));
    // Returns early only when the flash has settled below the floor and the button already shows
    // that. A flash set back to 1 therefore always starts a new fade.
    if (std::abs (rollFlash - shown) <= flashFloor && rollFlash <= flashFloor)
        return;

    rollFlash *= flashDecay;
    if (rollFlash < flashFloor)
        rollFlash = 0.0f;

    rollButton.getProperties().set (ui::litAmtProperty, rollFlash);
    rollButton.repaint();
    // Also repaints 18 pixels around the button, so whatever is drawn outside it fades too.
    repaint (rollButton.getBounds().expanded (18));
}
