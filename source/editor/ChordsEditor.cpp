/*
 * Builds the editor and keeps its controls in step with the processor. The constructor installs
 * the hardware look globally, creates the cards and controls, sets the size and keyboard focus,
 * takes the current roll count, does a first full sync and starts the 33 ms timer. Card callbacks
 * act on the processor and call `syncFromProcessor` straight away, which writes every setting into
 * the controls without notifications, refills the cards and lays everything out again.
 */
#include "editor/ChordsEditor.h"

#include "editor/ChordCard.h"
#include "editor/HistoryTicker.h"
#include "editor/MonitorStrip.h"
#include "processor/ChordsProcessor.h"
#include "ui/HardwareLookAndFeel.h"
#include "ui/Palette.h"

#include <UiData.h>

namespace
{
// Labels "1" to `count`.
juce::StringArray numberLabels (int count)
{
    juce::StringArray labels;
    for (int i = 1; i <= count; ++i)
        labels.add (juce::String (i));
    return labels;
}

/** Option of the 1, 2, 4 bars selector: 3 bars and more show as the last option. */
int barsIndex (int bars) { return bars >= 3 ? 2 : (bars == 2 ? 1 : 0); }

/** Option of the 1, 2, 4 loops selector: 3 loops show as 2. */
int loopsIndex (int loops) { return loops >= 4 ? 2 : (loops >= 2 ? 1 : 0); }
} // namespace

ChordsEditor::ChordsEditor (ChordsProcessor& processorToUse)
    : juce::AudioProcessorEditor (processorToUse)
    , chordsProcessor (processorToUse)
    , standalone (processorToUse.isStandalone())
    , countSelector (numberLabels (8), ui::Palette::text)
    , chordTypeSelector ({ "triads", "7ths", "9ths" }, ui::Palette::text)
    , autoLoopsSelector ({ "1", "2", "4" }, ui::Palette::cyan)
    , barsSelector ({ "1", "2", "4" }, ui::Palette::text)
    , octaveSelector ({ "2", "3", "4" }, ui::Palette::text)
    , voicingSelector ({ "close", "open" }, ui::Palette::text)
    , historyTicker (std::make_unique<HistoryTicker> (processorToUse))
    , monitorStrip (std::make_unique<MonitorStrip> (processorToUse))
{
    juce::LookAndFeel::setDefaultLookAndFeel (&ui::getHardwareLookAndFeel());
    auto& desktop = juce::Desktop::getInstance();
    // Pushes the look-and-feel change to every window already on the desktop, so windows that are
    // already open pick it up too.
    for (int i = desktop.getNumComponents(); --i >= 0;)
        desktop.getComponent (i)->sendLookAndFeelChange();

    logoImage = juce::ImageCache::getFromMemory (UiData::logo_png, UiData::logo_pngSize);

    createCards();
    configureHeaderControls();
    configureChordControls();
    configureLoopControls();

    for (auto* button :
         { static_cast<ui::AnimatedButton*> (&autoButton), &freezeButton, &clickButton })
        button->onLitChange = [this, button] { repaint (button->getBounds().expanded (18)); };

    // Only the cards, the history ticker and the routing link keep keyboard focus; the editor
    // takes focus only when standalone.
    for (auto* child : getChildren())
        if (! cards.contains (dynamic_cast<ChordCard*> (child)) && child != historyTicker.get()
            && child != &routingLink)
            child->setWantsKeyboardFocus (false);
    setWantsKeyboardFocus (standalone);

    setResizable (true, true);
    setResizeLimits (860, 520, 4096, 2400);
    setSize (920, 726);

    // Taken before the first sync, so later ticks compare the processor's counter with the value
    // it had when the editor opened.
    seenRollCount = chordsProcessor.rollCount.load();
    syncFromProcessor();
    updateAutoLoopsEnabled();
    startTimer (33);
}

ChordsEditor::~ChordsEditor() { stopTimer(); }

void ChordsEditor::createCards()
{
    for (int i = 0; i < numCards; ++i)
    {
        auto* card = cards.add (std::make_unique<ChordCard>());
        // Each callback captures its card position by value. Pin and reveal resync at once instead
        // of waiting for the next tick.
        card->onJump = [this, i] { chordsProcessor.jumpToChord (i); };
        card->onTogglePin = [this, i]
        {
            chordsProcessor.togglePin (i);
            syncFromProcessor();
        };
        card->onReveal = [this, i]
        {
            revealed[(size_t) i] = true;
            // Stores the name shown when revealed; `updateCards` keeps the reveal only while that
            // same name stays at this position.
            revealedName[(size_t) i] = cards[i]->chordName;
            syncFromProcessor();
        };
        addChildComponent (card);
    }
}

bool ChordsEditor::isSwitching() const
{
    return chordsProcessor.playing.load() && chordsProcessor.rollQueued.load();
}

void ChordsEditor::syncFromProcessor()
{
    auto& p = chordsProcessor;
    lastSeenVersion = p.seriesVersion;

    // Series length maps to selector index 0..7; a length of zero or below selects the first
    // option.
    countSelector.setSelectedIndex (p.seriesLength >= 1 ? juce::jmin (8, p.seriesLength) - 1 : 0);
    barsSelector.setSelectedIndex (barsIndex (p.barsPerChord.load()));
    // The octave selector takes a bit mask, clamped to 1..7 so at least one of its three options
    // is always set.
    octaveSelector.setSelectedMask (juce::jlimit (1, 7, p.octaves.load()));
    voicingSelector.setSelectedIndex (p.openVoicing.load() ? 1 : 0);

    smoothToggle.setToggleState (p.smoothVoicing.load(), juce::dontSendNotification);
    bassToggle.setToggleState (p.bassNote.load(), juce::dontSendNotification);
    autoButton.setToggleState (p.autoRoll.load(), juce::dontSendNotification);

    autoLoopsSelector.setSelectedIndex (loopsIndex (p.autoRollLoops.load()));
    updateAutoLoopsEnabled();
    keyLockToggle.setToggleState (p.keyLock, juce::dontSendNotification);

    // The key list is rebuilt only when the scale changed, and before the key is selected, since a
    // rebuild replaces the items. Combo box IDs are index + 1 because ID 0 means nothing selected.
    if (scaleBox.getSelectedId() != p.keyScale + 1)
    {
        scaleBox.setSelectedId (p.keyScale + 1, juce::dontSendNotification);
        fillKeyList();
    }
    keyBox.setSelectedId (p.keyIndex + 1, juce::dontSendNotification);

    bpmSlider.setValue (p.bpm.load(), juce::dontSendNotification);
    clickButton.setToggleState (p.metronome.load(), juce::dontSendNotification);
    clickVolKnob.setValue (p.clickVol.load(), juce::dontSendNotification);
    levelKnob.setValue (p.synthVol.load(), juce::dontSendNotification);

    // Ninths take precedence over sevenths.
    chordTypeSelector.setSelectedIndex (p.ninths ? 2 : (p.useSevenths ? 1 : 0));
    simplifyToggle.setToggleState (p.simplify, juce::dontSendNotification);
    susToggle.setToggleState (p.sus, juce::dontSendNotification);

    ChordCard::updateCards (cards, chordsProcessor, revealed, revealedName);

    historyTicker->repaint();
    // Layout is redone because the number of visible cards may have changed.
    resized();
    repaint();
}

void ChordsEditor::updateAutoLoopsEnabled()
{
    const bool on = chordsProcessor.autoRoll.load();
    autoLoopsSelector.setEnabled (on);
    autoLoopsSelector.setAlpha (on ? 1.0f : 0.35f);

    // The chords panel is repainted only when the auto-roll state actually flips.
    if (on != autoRollCache)
    {
        autoRollCache = on;
        repaint (chordsPanelArea);
    }
}
