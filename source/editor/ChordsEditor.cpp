#include "editor/ChordsEditor.h"

#include "processor/ChordsProcessor.h"

ChordsEditor::ChordsEditor (ChordsProcessor& processorToUse)
    : juce::AudioProcessorEditor (processorToUse), chordsProcessor (processorToUse)
{
    setSize (920, 726);
}

ChordsEditor::~ChordsEditor() = default;

void ChordsEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
    g.setColour (juce::Colours::white);
    g.drawText (chordsProcessor.getName(), getLocalBounds(), juce::Justification::centred);
}
