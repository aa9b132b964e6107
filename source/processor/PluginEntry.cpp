/*
 * Plugin entry point: each call creates a new ChordsProcessor.
 */
#include "processor/ChordsProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() { return new ChordsProcessor(); }
