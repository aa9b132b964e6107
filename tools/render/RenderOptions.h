#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** What one run of dorvan-render is asked to do. */
struct RenderOptions
{
    juce::String pose;
    juce::File stateFile;
    juce::File saveStateFile;
    juce::int64 seed = 0;
    bool hasSeed = false;
    juce::String sound;
    std::optional<float> bpm;
    double sampleRate = 44100.0;
    int blockSize = 512;
    std::optional<double> seconds;
    std::optional<int> loops;
    juce::File outFile;
    juce::File midiFile;
    bool print = false;
    bool help = false;
};

/** Options, or the one-line reason they are not usable. */
struct ParsedOptions
{
    RenderOptions options;
    juce::String error;
};

/** Reads the command-line arguments (without the program name). */
ParsedOptions parseRenderOptions (const juce::StringArray& arguments);

/** The --help text. */
juce::String renderUsage();
