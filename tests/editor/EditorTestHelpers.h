/*
 * Provides editor tests with ChordsEditorProbe, a thin accessor over a ChordsEditor's private
 * widgets and state, and with EditorFixture, which owns a processor and its editor. Tests move
 * time on by hand: playBlocks advances the audio side, and ticks advances the UI side by calling
 * the editor's timerCallback directly, so no real timer or window is needed. A probe holds a
 * reference to its fixture's editor and is usable only while that fixture lives. The mouse helpers
 * build events and deliver them straight to component handlers.
 */
#pragma once

#include "EditorTestSupport.h"
#include "editor/ChordCard.h"
#include "editor/ChordsEditor.h"
#include "editor/HistoryTicker.h"
#include "editor/MonitorStrip.h"
#include "processor/ChordsProcessor.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

/** The editor's private children and state, for tests. */
struct ChordsEditorProbe
{
    /* A reference, not a copy: the probe is returned by value from EditorFixture::probe and must
       not outlive the editor. */
    ChordsEditor& e;

    ui::TransportButton& transport() { return e.transportButton; }
    juce::TextButton& menu() { return e.menuButton; }
    juce::TextButton& roll() { return e.rollButton; }
    juce::TextButton& panic() { return e.panicButton; }
    ui::AnimatedButton& freeze() { return e.freezeButton; }
    ui::AnimatedButton& click() { return e.clickButton; }
    ui::AnimatedButton& autoRoll() { return e.autoButton; }
    juce::Slider& bpm() { return e.bpmSlider; }
    ui::AnimatedToggle& simplify() { return e.simplifyToggle; }
    ui::AnimatedToggle& sus() { return e.susToggle; }
    ui::AnimatedToggle& keyLock() { return e.keyLockToggle; }
    ui::AnimatedToggle& smooth() { return e.smoothToggle; }
    ui::AnimatedToggle& bass() { return e.bassToggle; }
    juce::ComboBox& keyBox() { return e.keyBox; }
    juce::ComboBox& scaleBox() { return e.scaleBox; }
    juce::Slider& clickVol() { return e.clickVolKnob; }
    juce::HyperlinkButton& routingLink() { return e.routingLink; }
    ui::SegmentedSelector& count() { return e.countSelector; }
    ui::SegmentedSelector& chordType() { return e.chordTypeSelector; }
    ui::SegmentedSelector& autoLoops() { return e.autoLoopsSelector; }
    ui::SegmentedSelector& bars() { return e.barsSelector; }
    ui::SegmentedSelector& octaves() { return e.octaveSelector; }
    ui::SegmentedSelector& voicing() { return e.voicingSelector; }
    juce::ComboBox& output() { return e.outputBox; }
    juce::Slider& level() { return e.levelKnob; }
    juce::Slider& velocity() { return e.velocityKnob; }
    /* These three are held through pointers in the editor and are dereferenced on each call. */
    ChordsEditor::HistoryTicker& ticker() { return *e.historyTicker; }
    ChordsEditor::MonitorStrip& monitor() { return *e.monitorStrip; }
    ChordsEditor::ChordCard& card (int i) { return *e.cards[i]; }

    juce::Rectangle<int> chordsPanel() const { return e.chordsPanelArea; }
    juce::Rectangle<int> loopPanel() const { return e.loopPanelArea; }
    juce::Rectangle<int> monitorPanel() const { return e.monitorPanelArea; }
    juce::Rectangle<int> historyPanel() const { return e.historyPanelArea; }
    juce::Rectangle<int> meter() const { return e.meterArea; }
    float rollFlash() const { return e.rollFlash; }
    void setMeterLevel (float level) { e.meterLevel = level; }
    bool revealed (int i) const { return e.revealed[(size_t) i]; }
    int pollCountdown() const { return e.devicePollCountdown; }
    juce::PopupMenu createMenu() { return e.createMenu(); }

    /* litAmt is a component property stored as a var. It is read as a double and narrowed to
       float; a missing property reads as a void var, which converts to 0. */
    float rollLit() { return (float) static_cast<double> (roll().getProperties()["litAmt"]); }

    int visibleCards()
    {
        int n = 0;
        for (int i = 0; i < ChordsEditor::numCards; ++i)
            n += card (i).isVisible() ? 1 : 0;
        return n;
    }
};

/** A processor (stand-alone or hosted) with its editor; blocks move the transport. */
struct EditorFixture
{
    /* hosted selects the VST3 wrapper type for the processor about to be built. The type is reset
       to Undefined right after, so processors made later in the same run are not hosted. */
    explicit EditorFixture (bool hosted = false)
    {
        if (hosted)
            juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_VST3);

        processor = std::make_unique<ChordsProcessor>();
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
        editor = std::make_unique<ChordsEditor> (*processor);
    }

    /* The editor refers to the processor, so it is released first. */
    ~EditorFixture()
    {
        editor.reset();
        processor.reset();
    }

    ChordsEditorProbe probe() { return { *editor }; }

    void playBlocks (int n) { editortest::playBlocks (*processor, n); }

    /** Starts the transport, plays until the first chord has been published and lets the
        editor see it. */
    void startPlaying()
    {
        /* Order matters: the processor is prepared and playing before any blocks run, and the tick
           comes after the blocks so the editor sees the published chord. */
        editortest::startPlaying (*processor);
        playBlocks (2);
        editor->timerCallback();
    }

    /** Plays until the sounding chord index differs from the one sounding now. */
    void playToNextChord()
    {
        const int start = processor->currentChordIndex.load();
        /* The cap of 2000 blocks, about 23 s of audio at 512 samples and 44.1 kHz, keeps a
           sequencer that never advances from hanging the test; the caller then sees an unchanged
           index. */
        for (int i = 0; i < 2000 && processor->currentChordIndex.load() == start; ++i)
            playBlocks (1);
    }

    /* Stands in for the editor's timer: each call is one tick, and no real time passes. */
    void ticks (int n)
    {
        for (int i = 0; i < n; ++i)
            editor->timerCallback();
    }

    std::unique_ptr<ChordsProcessor> processor;
    std::unique_ptr<ChordsEditor> editor;
};

/** A mouse event on component at position; dragged says whether it moved since going down. */
inline juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position,
                                      bool dragged = false)
{
    /* The press point equals the event point, so the event carries no drag distance. */
    return editortest::mouseAt (component, position, position, dragged);
}

/** A click (down and up at the same point) delivered to a component's handlers. */
inline void clickAt (juce::Component& component, juce::Point<float> position)
{
    /* Handlers are called directly, bypassing hit-testing and the message loop, and the same event
       serves for both press and release. */
    const auto event = editortest::clickAt (component, position);
    component.mouseDown (event);
    component.mouseUp (event);
}
