// dorvan-render: plays the chord loop offline through ChordsProcessor and writes practice tracks.

#include "OfflineRender.h"

#include <juce_events/juce_events.h>

#include <iostream>

int main (int argc, char* argv[])
{
    // Keeps JUCE initialised, message manager included, for everything main runs.
    const juce::ScopedJuceInitialiser_GUI juce;

    juce::StringArray arguments;

    for (int i = 1; i < argc; ++i)
        arguments.add (juce::CharPointer_UTF8 (argv[i]));

    // The exit status is 2 for bad options or a failed render, and 0 after help or success; help
    // is honoured only once parsing has succeeded.
    const auto parsed = parseRenderOptions (arguments);

    if (parsed.error.isNotEmpty())
    {
        std::cerr << "dorvan-render: " << parsed.error << std::endl;
        return 2;
    }

    if (parsed.options.help)
    {
        std::cout << renderUsage();
        return 0;
    }

    const auto outcome = runRender (parsed.options);

    if (outcome.error.isNotEmpty())
    {
        std::cerr << "dorvan-render: " << outcome.error << std::endl;
        return 2;
    }

    // JSON is present only when the options asked for a printout.
    if (outcome.json.isNotEmpty())
        std::cout << outcome.json << std::endl;

    return 0;
}
