#pragma once

#include "processor/ChordsProcessor.h"

/** The series (chord symbols), pins and settings of a processor, with the seed that rolled them,
    as one JSON object. Message thread. */
juce::String describeAsJson (const ChordsProcessor& processor, juce::int64 seed);
