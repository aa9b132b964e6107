#pragma once

#include "processor/ChordsProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace editortest
{
/** A mouse event on `component` at `position`, pressed at `downPosition`. */
inline juce::MouseEvent mouseAt (juce::Component& component, juce::Point<float> position,
                                 juce::Point<float> downPosition, bool dragged = false)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (
        juce::Desktop::getInstance().getMainMouseSource(), position, juce::ModifierKeys(),
        juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
        juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
        juce::MouseInputSource::defaultTiltY, &component, &component, now, downPosition, now, 1,
        dragged);
}

/** A click: pressed and released at the same point. */
inline juce::MouseEvent clickAt (juce::Component& component, juce::Point<float> position)
{
    return mouseAt (component, position, position);
}

/** Prepares the processor as a host would at 44.1 kHz and starts the transport. */
inline void startPlaying (ChordsProcessor& processor)
{
    processor.setRateAndBufferSizeDetails (44100.0, 512);
    processor.prepareToPlay (44100.0, 512);
    processor.setPlaying (true);
}

/** Runs the processor's audio callback for `numBlocks` blocks of 512 samples. */
inline void playBlocks (ChordsProcessor& processor, int numBlocks)
{
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;

    for (int i = 0; i < numBlocks; ++i)
        processor.processBlock (buffer, midi);
}

/** Plays until the sequencer publishes chord `index`; gives up after a minute of audio. */
inline bool playUntilChord (ChordsProcessor& processor, int index)
{
    for (int i = 0; i < 44100 * 60 / 512; ++i)
    {
        if (processor.currentChordIndex == index)
            return true;

        playBlocks (processor, 1);
    }

    return processor.currentChordIndex == index;
}

/** Paints a component into an image of its own size, without a window. */
inline juce::Image paintToImage (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (component.getWidth(), 1),
                       juce::jmax (component.getHeight(), 1), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, false);
    return image;
}
} // namespace editortest
