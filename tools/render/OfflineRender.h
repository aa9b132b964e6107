#pragma once

#include "RenderOptions.h"

/** What a render produced: an error line (empty on success) and, with --print, the JSON. */
struct RenderOutcome
{
    juce::String error;
    juce::String json;
};

/** Sets up ChordsProcessor objects as the options say and plays them block by block, writing
    the WAV, MIDI and state files asked for. Call on the message thread. */
RenderOutcome runRender (const RenderOptions& options);
