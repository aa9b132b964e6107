#pragma once

#include "ui/AnimatedButton.h"
#include "ui/AnimatedToggle.h"
#include "ui/SegmentedSelector.h"
#include "ui/TransportButton.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

class ChordsProcessor;

/** The whole user interface. It never receives callbacks from the processor: a 33 ms timer polls
    the processor's counters and published values and refreshes only what changed. Every member
    function runs on the message thread. */
class ChordsEditor : public juce::AudioProcessorEditor, public juce::Timer
{
public:
    explicit ChordsEditor (ChordsProcessor& processor);
    ~ChordsEditor() override;

    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;

    /** One polling step (every 33 ms); public so that tests can drive ticks directly. */
    void timerCallback() override;

    /** Copies every setting, the cards and the reveal state from the processor into the controls,
        without notifications, then lays out and repaints everything. */
    void syncFromProcessor();

    /** Enables and brightens the loops selector while automatic rolling is on. */
    void updateAutoLoopsEnabled();

    /** Refills the key list for the processor's scale; the selection is left to the caller. */
    void fillKeyList();

    /** Rebuilds the output list (sounds, MIDI devices) and selects the processor's output. */
    void fillOutputList();

    /** Rolls, scrolls the history to its newest entry and flashes the Roll button. */
    void rollNow();

    /** Switches ear workout mode and hides every card again. */
    void setEarMode (bool on);

    /** Opens the top-right menu asynchronously. */
    void showMenu();

    class ChordCard;
    class HistoryTicker;
    class MonitorStrip;

    static constexpr int numCards = 8;

private:
    friend struct ChordsEditorProbe;

    // Construction
    void configureHeaderControls();
    void configureChordControls();
    void configureLoopControls();
    void configureKnob (juce::Slider& knob, juce::Colour fill, double minimum, double maximum,
                        double step, const juce::String& suffix, double doubleClickValue);
    void createCards();

    // Control actions
    juce::PopupMenu createMenu();
    void scaleChanged();
    void outputChanged();
    void recallHistory (int index);

    // Refresh
    bool isSwitching() const;
    void pollCards (int currentIndex, float progress);
    void pollOutputDevices();
    void stepRollFlash();

    // Layout
    void layOutHeader (juce::Rectangle<int>& area);
    void layOutChordsPanel (juce::Rectangle<int> panel);
    void layOutLoopPanel (juce::Rectangle<int> panel);
    void layOutCards (juce::Rectangle<int> strip);
    void updateNameHeight();

    // Painting
    void paintLogo (juce::Graphics& g) const;
    void paintTitleAndStatus (juce::Graphics& g) const;
    void paintPanels (juce::Graphics& g) const;
    void paintGlows (juce::Graphics& g) const;
    void paintLabels (juce::Graphics& g) const;
    void paintMeter (juce::Graphics& g);

    /** Segments of the 12-segment meter lit for a level (clamped to 0..1). */
    static int meterSegments (float level);

    ChordsProcessor& chordsProcessor;
    const bool standalone;

    ui::TransportButton transportButton { "transport" };
    juce::TextButton menuButton { juce::String (juce::CharPointer_UTF8 ("\xe2\x8b\xaf")) };
    juce::TextButton rollButton { "Roll" };
    juce::TextButton panicButton { "Panic" };
    ui::AnimatedButton freezeButton { "Freeze" };
    ui::AnimatedButton clickButton { "Click" };
    ui::AnimatedButton autoButton { "Auto" };
    juce::Slider bpmSlider { "bpm" };
    ui::AnimatedToggle simplifyToggle { "Simplify" };
    ui::AnimatedToggle susToggle { "Add sus" };
    ui::AnimatedToggle keyLockToggle { "Key lock" };
    ui::AnimatedToggle smoothToggle { "Smooth" };
    ui::AnimatedToggle bassToggle { "Add bass note" };
    juce::ComboBox keyBox;
    juce::ComboBox scaleBox;
    juce::Slider clickVolKnob;
    juce::HyperlinkButton routingLink;
    ui::SegmentedSelector countSelector;
    ui::SegmentedSelector chordTypeSelector;
    ui::SegmentedSelector autoLoopsSelector;
    ui::SegmentedSelector barsSelector;
    ui::SegmentedSelector octaveSelector;
    ui::SegmentedSelector voicingSelector;
    juce::ComboBox outputBox;
    juce::Slider levelKnob;
    juce::Slider velocityKnob;
    std::unique_ptr<HistoryTicker> historyTicker;
    std::unique_ptr<MonitorStrip> monitorStrip;
    juce::OwnedArray<ChordCard> cards;

    int lastSeenVersion = -1;
    int seenRollCount = 0;
    float rollFlash = 0.0f;
    std::array<bool, numCards> revealed {};
    std::array<juce::String, numCards> revealedName;
    juce::Array<juce::MidiDeviceInfo> outputDevices;
    int devicePollCountdown = 90;

    juce::Rectangle<int> chordsPanelArea, loopPanelArea, monitorPanelArea, historyPanelArea;
    juce::Rectangle<int> meterArea;
    float meterLevel = 0.0f;

    bool builtInSynthCache = true;
    bool playingCache = false;
    bool switchingCache = false;
    bool autoRollCache = false;
    juce::uint64 maskLowCache = 0;
    juce::uint64 maskHighCache = 0;

    juce::Image logoImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChordsEditor)
};
