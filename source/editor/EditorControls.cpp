/*
 * Builds and wires the editor's controls. Each configure method styles a control, seeds it from
 * the processor's current value without sending a notification, attaches a callback that writes
 * changes back to the processor, and adds it as a child. Callbacks that change voicing flags call
 * revoice() afterwards, and those that change the chord series or history call syncFromProcessor()
 * so the editor redraws from the processor's new state. The key list depends on the selected
 * scale, so scaleChanged() rebuilds it and tries to keep the same key name. The output box mixes
 * three ID ranges, and outputChanged() maps a selected ID back to an output identifier string.
 */
#include "editor/ChordsEditor.h"
#include "editor/HistoryTicker.h"
#include "editor/MonitorStrip.h"
#include "processor/ChordsProcessor.h"
#include "sound/SoundTable.h"
#include "theory/Keys.h"
#include "ui/LitAmount.h"
#include "ui/Palette.h"

namespace
{
/** Web host of the routing help page. */
const char* const routingHelpUrl = "https://github.com/quillmoss/Dorvan#troubleshooting";

// Used for combo-box arrows and for the routing link text.
const juce::Colour captionGrey { 0xFF8888A0 };

// Output box IDs: sounds use their table index plus one, this ID means host MIDI, and devices
// start at firstDeviceId. outputChanged() only recognises the sound and device ranges, so choosing
// this ID passes an empty string to setOutput(); the ranges must not overlap.
constexpr int midiToDawId = 50;
constexpr int firstDeviceId = 100;

/** 1, 2 or 4 for the options of a 1, 2, 4 selector. */
int oneTwoFourValue (int index) { return index == 0 ? 1 : (index == 1 ? 2 : 4); }

// Item IDs are the array index plus one, so the selected ID minus one gives the index back. Empty
// names are skipped but still use up their index, so the IDs can have gaps.
void addNames (juce::ComboBox& box, const juce::StringArray& names)
{
    for (int i = 0; i < names.size(); ++i)
        if (names[i].isNotEmpty())
            box.addItem (names[i], i + 1);
}

void styleComboBox (juce::ComboBox& box)
{
    box.setColour (juce::ComboBox::textColourId, ui::Palette::text);
    box.setColour (juce::ComboBox::arrowColourId, captionGrey);
}
} // namespace

void ChordsEditor::configureHeaderControls()
{
    // Used only to read the starting values; every callback goes through chordsProcessor.
    auto& p = chordsProcessor;

    transportButton.setClickingTogglesState (true);
    // With clicking toggling the state, the toggle has already flipped by the time onClick runs,
    // so getToggleState() returns the new value.
    transportButton.onClick = [this]
    { chordsProcessor.setPlaying (transportButton.getToggleState()); };
    // Added hidden and shown only in the standalone app; resized() and paintGlows() check the same
    // flags.
    addChildComponent (transportButton);
    transportButton.setVisible (standalone);

    menuButton.onClick = [this] { showMenu(); };
    addAndMakeVisible (menuButton);

    rollButton.setColour (juce::TextButton::buttonOnColourId, ui::Palette::cyan);
    rollButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xFF07120D));
    rollButton.setColour (juce::TextButton::textColourOffId, ui::Palette::cyan.brighter (0.3f));
    // The lit amount starts at zero; paintGlows() reads it through ui::getLitAmount() to set how
    // strongly the button glows.
    rollButton.getProperties().set (ui::litAmtProperty, 0.0);
    rollButton.getProperties().set (ui::fontSizeProperty, 19.0);
    rollButton.onClick = [this] { rollNow(); };
    addAndMakeVisible (rollButton);

    panicButton.setColour (juce::TextButton::textColourOffId, ui::Palette::red);
    // Only raises a flag on the processor; no call is made into it from the UI thread here.
    panicButton.onClick = [this] { chordsProcessor.panicRequested = true; };
    addAndMakeVisible (panicButton);

    freezeButton.setClickingTogglesState (true);
    freezeButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xFF9BDCF0));
    freezeButton.onClick = [this] { chordsProcessor.freeze = freezeButton.getToggleState(); };
    addAndMakeVisible (freezeButton);

    clickButton.setClickingTogglesState (true);
    clickButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xFFC8CCD8));
    clickButton.onClick = [this] { chordsProcessor.metronome = clickButton.getToggleState(); };
    addChildComponent (clickButton);
    clickButton.setVisible (standalone);

    autoButton.setClickingTogglesState (true);
    autoButton.setColour (juce::TextButton::buttonOnColourId, ui::Palette::cyan);
    autoButton.onClick = [this]
    {
        const bool on = autoButton.getToggleState();
        chordsProcessor.setAutoRoll (on);
        // Syncing runs only when auto-roll is switched off. updateAutoLoopsEnabled() runs in both
        // cases so the loops selector follows the new state.
        if (! on)
            syncFromProcessor();
        updateAutoLoopsEnabled();
    };
    addAndMakeVisible (autoButton);

    bpmSlider.setSliderStyle (juce::Slider::LinearBar);
    bpmSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // Whole BPM from 30 to 300. The value is seeded before onValueChange is assigned, and
    // dontSendNotification keeps the seeding from writing back.
    bpmSlider.setRange (30.0, 300.0, 1.0);
    bpmSlider.setTextValueSuffix (" BPM");
    bpmSlider.setValue (p.bpm.load(), juce::dontSendNotification);
    // The slider is visible in both modes but can only be edited in the standalone app.
    bpmSlider.setEnabled (standalone);
    bpmSlider.onValueChange = [this] { chordsProcessor.bpm = (float) bpmSlider.getValue(); };
    addAndMakeVisible (bpmSlider);
}

void ChordsEditor::configureChordControls()
{
    auto& p = chordsProcessor;

    // Shared setup for the five toggles: the tick colour, the click action and making the toggle
    // visible.
    const auto setUpToggle = [this] (ui::AnimatedToggle& toggle, std::function<void()> action)
    {
        toggle.setColour (juce::ToggleButton::tickColourId, ui::Palette::text);
        toggle.onClick = std::move (action);
        addAndMakeVisible (toggle);
    };
    setUpToggle (simplifyToggle,
                 [this] { chordsProcessor.simplify = simplifyToggle.getToggleState(); });
    setUpToggle (susToggle, [this] { chordsProcessor.sus = susToggle.getToggleState(); });
    setUpToggle (keyLockToggle,
                 [this] { chordsProcessor.keyLock = keyLockToggle.getToggleState(); });
    // Smooth voicing and the bass note change how the current chords are voiced, so revoice()
    // follows the flag change.
    setUpToggle (smoothToggle,
                 [this]
                 {
                     chordsProcessor.smoothVoicing = smoothToggle.getToggleState();
                     chordsProcessor.revoice();
                 });
    setUpToggle (bassToggle,
                 [this]
                 {
                     chordsProcessor.bassNote = bassToggle.getToggleState();
                     chordsProcessor.revoice();
                 });

    styleComboBox (keyBox);
    styleComboBox (scaleBox);
    addNames (scaleBox, scaleNames());
    // IDs are index plus one (see addNames), so keyScale + 1 selects the current scale. The key
    // list must be built for that scale before the key ID is selected.
    scaleBox.setSelectedId (p.keyScale + 1, juce::dontSendNotification);
    fillKeyList();
    keyBox.setSelectedId (p.keyIndex + 1, juce::dontSendNotification);
    // ID 0 means nothing is selected, for example right after the list is cleared; without this
    // guard keyIndex would become -1.
    keyBox.onChange = [this]
    {
        if (keyBox.getSelectedId() > 0)
            chordsProcessor.keyIndex = keyBox.getSelectedId() - 1;
    };
    scaleBox.onChange = [this] { scaleChanged(); };
    addAndMakeVisible (keyBox);
    addAndMakeVisible (scaleBox);

    // Range is −12 to +12 dB in 0.1 dB steps, and a double-click returns to 0 dB.
    configureKnob (clickVolKnob, ui::Palette::text.withAlpha (0.8f), -12.0, 12.0, 0.1, " dB click",
                   0.0);
    clickVolKnob.setValue (p.clickVol.load(), juce::dontSendNotification);
    clickVolKnob.onValueChange = [this]
    { chordsProcessor.clickVol = (float) clickVolKnob.getValue(); };
    addChildComponent (clickVolKnob);
    clickVolKnob.setVisible (standalone);

    routingLink.setButtonText ("No sound? Routing Help");
    routingLink.setURL (juce::URL (routingHelpUrl));
    routingLink.setFont (juce::Font (13.0f), false, juce::Justification::centredLeft);
    routingLink.setColour (juce::HyperlinkButton::textColourId, captionGrey);
    addChildComponent (routingLink);
    // The link is visible only in a plugin; resized() reserves the bottom strip for it under the
    // same condition.
    routingLink.setVisible (! standalone);

    // The index is zero-based, so the first option gives a series of one chord. The sync redraws
    // the cards for the new length.
    countSelector.onChange = [this] (int index)
    {
        chordsProcessor.setSeriesLength (index + 1);
        syncFromProcessor();
    };
    // Index 0 clears both flags, 1 sets only useSevenths, and 2 sets useSevenths and ninths.
    chordTypeSelector.onChange = [this] (int index)
    {
        chordsProcessor.useSevenths = index > 0;
        chordsProcessor.ninths = index == 2;
    };
    // Options 0, 1 and 2 give 1, 2 and 4 loops.
    autoLoopsSelector.onChange = [this] (int index)
    { chordsProcessor.autoRollLoops = oneTwoFourValue (index); };

    for (auto* selector : { &countSelector, &chordTypeSelector, &autoLoopsSelector })
        addAndMakeVisible (selector);
}

void ChordsEditor::configureLoopControls()
{
    auto& p = chordsProcessor;

    barsSelector.onChange = [this] (int index)
    { chordsProcessor.barsPerChord = oneTwoFourValue (index); };
    // In multi-select mode onChange passes a bitmask of the chosen options instead of an index,
    // and it is stored unchanged in octaves.
    octaveSelector.setMultiSelect();
    octaveSelector.onChange = [this] (int mask)
    {
        chordsProcessor.octaves = mask;
        chordsProcessor.revoice();
    };
    voicingSelector.onChange = [this] (int index)
    {
        // Only index 1 sets openVoicing; any other index clears it.
        chordsProcessor.openVoicing = index == 1;
        chordsProcessor.revoice();
    };
    for (auto* selector : { &barsSelector, &octaveSelector, &voicingSelector })
        addAndMakeVisible (selector);

    styleComboBox (outputBox);
    fillOutputList();
    addAndMakeVisible (outputBox);

    configureKnob (levelKnob, ui::Palette::emerald.withAlpha (0.85f), -24.0, 6.0, 0.1, " dB", 0.0);
    levelKnob.setValue (p.synthVol.load(), juce::dontSendNotification);
    levelKnob.onValueChange = [this] { chordsProcessor.synthVol = (float) levelKnob.getValue(); };
    addAndMakeVisible (levelKnob);

    // 1–127 in whole steps, the MIDI velocity range; a double-click returns to 91.
    configureKnob (velocityKnob, ui::Palette::emerald.withAlpha (0.85f), 1.0, 127.0, 1.0, {}, 91.0);
    velocityKnob.setValue (p.noteVelocity.load(), juce::dontSendNotification);
    velocityKnob.onValueChange = [this]
    { chordsProcessor.noteVelocity = (int) velocityKnob.getValue(); };
    addAndMakeVisible (velocityKnob);

    historyTicker->onRecall = [this] (int index) { recallHistory (index); };
    addAndMakeVisible (*historyTicker);
    addAndMakeVisible (*monitorStrip);
}

// Shared knob setup. The text box is hidden, so the value popup (shown on drag and hover, with the
// suffix, hidden 2000 ms after use) is the only numeric readout.
void ChordsEditor::configureKnob (juce::Slider& knob, juce::Colour fill, double minimum,
                                  double maximum, double step, const juce::String& suffix,
                                  double doubleClickValue)
{
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    knob.setRange (minimum, maximum, step);
    knob.setTextValueSuffix (suffix);
    knob.setColour (juce::Slider::rotarySliderFillColourId, fill);
    knob.setPopupDisplayEnabled (true, true, this, 2000);
    knob.setDoubleClickReturnValue (true, doubleClickValue);
}

// After the processor rolls, the history scroll returns to zero and rollFlash is set to full
// strength; the sync then shows the new chords.
void ChordsEditor::rollNow()
{
    chordsProcessor.roll();
    historyTicker->scrollOffset = 0.0f;
    rollFlash = 1.0f;
    syncFromProcessor();
}

// Clears every revealed flag and revealed name so no card stays revealed across a mode switch.
void ChordsEditor::setEarMode (bool on)
{
    chordsProcessor.earMode = on;
    revealed.fill (false);
    revealedName.fill ({});
    syncFromProcessor();
}

void ChordsEditor::recallHistory (int index)
{
    chordsProcessor.recallHistory (index);
    historyTicker->scrollOffset = 0.0f;
    // -1 clears the hover highlight, because the ticker's entries have just changed.
    historyTicker->hoverIndex = -1;
    syncFromProcessor();
}

// Key names depend on the scale, so the list is rebuilt whenever keyScale changes.
void ChordsEditor::fillKeyList()
{
    keyBox.clear (juce::dontSendNotification);
    addNames (keyBox, keyNamesForScale (chordsProcessor.keyScale));
}

void ChordsEditor::scaleChanged()
{
    // 0 means no selection; the keys are left alone.
    const int id = scaleBox.getSelectedId();
    if (id <= 0)
        return;

    // The key name is read before fillKeyList() clears the box, so the same key can be found in
    // the new list.
    const auto keyName = keyBox.getText();
    chordsProcessor.keyScale = id - 1;
    fillKeyList();
    // indexOf returns -1 when the name is missing from the new scale's list, and jmax turns that
    // into 0, the first key. Example: if the old key's name is not in the new list, keyIndex
    // becomes 0 and ID 1 is selected.
    chordsProcessor.keyIndex =
        juce::jmax (0, keyNamesForScale (chordsProcessor.keyScale).indexOf (keyName));
    keyBox.setSelectedId (chordsProcessor.keyIndex + 1, juce::dontSendNotification);
}

void ChordsEditor::fillOutputList()
{
    // Read before clearing, because the selection is rebuilt from this identifier further down.
    const auto current = chordsProcessor.getOutput();
    outputBox.clear (juce::dontSendNotification);

    if (! standalone)
        outputBox.addItem ("MIDI to DAW", midiToDawId);

    // Sound groups 0 and 1 each get a heading with their sounds below it.
    for (int group = 0; group < 2; ++group)
    {
        outputBox.addSectionHeading (soundGroupLabel (group));
        for (const auto& sound : soundTable())
            if (sound.group == group)
                outputBox.addItem (sound.displayName, sound.index + 1);
    }

    // The device list is kept so outputChanged() can turn an ID back into a device. It is
    // refreshed only here, so the IDs match the list as it was at the last fill.
    outputDevices.clear();
    if (standalone)
    {
        outputDevices = juce::MidiOutput::getAvailableDevices();
        if (! outputDevices.isEmpty())
            outputBox.addSectionHeading ("MIDI");

        for (int i = 0; i < outputDevices.size(); ++i)
            outputBox.addItem (outputDevices.getReference (i).name, firstDeviceId + i);
    }

    // Default selection: ID 1 (the sound at table index 0) in the standalone app, host MIDI in a
    // plugin. The checks below override it, and a later match wins.
    outputBox.setSelectedId (standalone ? 1 : midiToDawId, juce::dontSendNotification);

    const int soundRow = soundIndexForId (current);
    // A sound row is selected only while the built-in synth is in use.
    if (soundRow >= 0 && chordsProcessor.useBuiltInSynth.load())
        outputBox.setSelectedId (soundRow + 1, juce::dontSendNotification);

    for (int i = 0; i < outputDevices.size(); ++i)
        if (outputDevices.getReference (i).identifier == current)
            outputBox.setSelectedId (firstDeviceId + i, juce::dontSendNotification);

    // Assigned after all the dontSendNotification selections, so rebuilding the list never calls
    // setOutput().
    outputBox.onChange = [this] { outputChanged(); };
}

void ChordsEditor::outputChanged()
{
    const int id = outputBox.getSelectedId();
    const int numSounds = (int) soundTable().size();
    juce::String output;

    // IDs 1 to numSounds are sounds, and IDs from firstDeviceId are devices in list order.
    // Example: with three devices, ID 102 picks the third one. Any other ID, such as host MIDI,
    // leaves output empty.
    if (id >= 1 && id <= numSounds)
        output = soundIdForIndex (id - 1);
    else if (id >= firstDeviceId && id < firstDeviceId + outputDevices.size())
        output = outputDevices.getReference (id - firstDeviceId).identifier;

    chordsProcessor.setOutput (output);
}
