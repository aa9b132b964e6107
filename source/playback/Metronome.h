#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

/** The beat click: a decaying sine burst, higher and louder on the first beat of a chord.
    Audio thread only; clicks are scheduled per block and rendered after the instrument. */
class Metronome
{
public:
    static constexpr int maxClicksPerBlock = 32;

    struct ClickEvent
    {
        int offset = 0;
        bool accent = false;
    };

    /** Adds a click at a sample offset of this block; extra clicks beyond 32 are dropped. */
    void schedule (int offset, bool accent) noexcept;

    /** Forgets this block's clicks. */
    void clearEvents() noexcept { numEvents = 0; }

    /** Cuts a ringing click at once (panic, prepare). */
    void silence() noexcept { clickEnvelope = 0.0f; }

    int getNumEvents() const noexcept { return numEvents; }
    const ClickEvent& getEvent (int index) const noexcept { return clickEvents[(size_t) index]; }

    /** Adds the scheduled clicks and any ringing tail to channels 0 and 1, then clears the list.
        clickVolDb at or below -100 gives silent clicks. */
    void renderClicks (juce::AudioBuffer<float>& buffer, double sampleRate,
                       float clickVolDb) noexcept;

private:
    std::array<ClickEvent, maxClicksPerBlock> clickEvents;
    int numEvents = 0;
    double clickPhase = 0.0;
    double clickPhaseStep = 0.0;
    float clickEnvelope = 0.0f;
    float clickLevel = 0.0f;
};
