// A minimal VST3 host built on JUCE's own hosting classes: loads the plug-in bundle, gives it a
// saved state, then plays a transport through a play head (stopped, rolling from a chosen beat,
// stopped again) in blocks of varying size, and writes every MIDI message the plug-in sends.
//
// Usage: dorvan_vst3_host PLUGIN.vst3 STATE.xml OUT_FILE BPM BARS START_BEAT
// Output: OUT_FILE as dorvan_jack_probe writes it ("# rate R bpm B start S end E", then
// "FRAME ROLLING STATUS D1 D2" per message), and beside it, with the extension ".state.xml", the
// state the plug-in reports after the run.

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <iostream>

namespace
{
constexpr double sampleRate = 44100.0;
constexpr int maxBlockSize = 1024;

// Hosts rarely keep one block size; odd sizes put chord changes at every kind of offset.
constexpr std::array<int, 7> blockSizes { 512, 441, 1024, 100, 37, 768, 256 };

class TransportPlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (playing);
        info.setBpm (bpm);
        info.setTimeInSamples (frame);
        info.setTimeInSeconds ((double) frame / sampleRate);
        info.setPpqPosition ((double) frame * bpm / (60.0 * sampleRate));
        info.setTimeSignature (TimeSignature { 4, 4 });
        return info;
    }

    bool playing = false;
    double bpm = 120.0;
    juce::int64 frame = 0;
};

// JUCE's VST3 hosting wraps the plug-in's own state: XML with the component state in base64.
juce::MemoryBlock wrapComponentState (const juce::MemoryBlock& componentState)
{
    juce::XmlElement hostState ("VST3PluginState");
    hostState.createNewChildElement ("IComponent")
        ->addTextElement (componentState.toBase64Encoding());
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (hostState, block);
    return block;
}

juce::MemoryBlock unwrapComponentState (const juce::MemoryBlock& block)
{
    juce::MemoryBlock componentState;

    if (const auto hostState =
            juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize()))
        if (const auto* component = hostState->getChildByName ("IComponent"))
            componentState.fromBase64Encoding (component->getAllSubText());

    return componentState;
}

int fail (const juce::String& message)
{
    std::cerr << "dorvan_vst3_host: " << message << std::endl;
    return 1;
}

std::unique_ptr<juce::AudioPluginInstance> loadPlugin (const juce::String& path,
                                                       juce::String& error)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, path);

    if (types.isEmpty())
    {
        error = "no VST3 plug-in in " + path;
        return nullptr;
    }

    return format.createInstanceFromDescription (*types.getFirst(), sampleRate, maxBlockSize,
                                                 error);
}

struct Run
{
    juce::AudioPluginInstance& plugin;
    TransportPlayHead& playHead;
    juce::FileOutputStream& out;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    size_t blockIndex = 0;

    /** Processes `numSamples` samples; the play head advances only while it plays. */
    void play (juce::int64 numSamples)
    {
        while (numSamples > 0)
        {
            const auto size = (int) juce::jmin (
                (juce::int64) blockSizes[blockIndex++ % blockSizes.size()], numSamples);
            buffer.setSize (buffer.getNumChannels(), size, false, false, true);
            midi.clear();
            plugin.processBlock (buffer, midi);

            for (const auto metadata : midi)
            {
                const auto* bytes = metadata.data;
                out << juce::String (playHead.frame + metadata.samplePosition) << " "
                    << (playHead.playing ? 1 : 0) << " " << (int) bytes[0] << " "
                    << (metadata.numBytes > 1 ? (int) bytes[1] : 0) << " "
                    << (metadata.numBytes > 2 ? (int) bytes[2] : 0) << "\n";
            }

            if (playHead.playing)
                playHead.frame += size;

            numSamples -= size;
        }
    }
};
} // namespace

int main (int argc, char** argv)
{
    if (argc < 7)
        return fail ("usage: dorvan_vst3_host PLUGIN.vst3 STATE.xml OUT_FILE BPM BARS START_BEAT");

    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    const juce::String pluginPath (argv[1]);
    const juce::File stateFile (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));
    const juce::File outFile (juce::File::getCurrentWorkingDirectory().getChildFile (argv[3]));
    const auto bpm = juce::String (argv[4]).getDoubleValue();
    const auto bars = juce::String (argv[5]).getDoubleValue();
    const auto startBeat = juce::String (argv[6]).getDoubleValue();

    juce::String error;
    auto plugin = loadPlugin (pluginPath, error);

    if (plugin == nullptr)
        return fail ("cannot load the plug-in: " + error);

    const auto stateXml = juce::parseXML (stateFile);

    if (stateXml == nullptr)
        return fail ("cannot read " + stateFile.getFullPathName());

    juce::MemoryBlock state;
    juce::AudioProcessor::copyXmlToBinary (*stateXml, state);
    const auto hostState = wrapComponentState (state);
    plugin->setStateInformation (hostState.getData(), (int) hostState.getSize());

    TransportPlayHead playHead;
    playHead.bpm = bpm;
    playHead.frame = juce::roundToInt (startBeat * sampleRate * 60.0 / bpm);
    plugin->setPlayHead (&playHead);
    plugin->setRateAndBufferSizeDetails (sampleRate, maxBlockSize);
    plugin->prepareToPlay (sampleRate, maxBlockSize);

    outFile.deleteFile();
    juce::FileOutputStream out (outFile);

    if (! out.openedOk())
        return fail ("cannot write " + outFile.getFullPathName());

    const auto samplesPerBar = 4.0 * sampleRate * 60.0 / bpm;
    const auto rollLength = (juce::int64) std::ceil (bars * samplesPerBar);
    out << "# rate " << juce::String (sampleRate, 0) << " bpm " << juce::String (bpm, 6)
        << " start " << juce::String (playHead.frame) << " end "
        << juce::String (playHead.frame + rollLength) << "\n";

    const auto numChannels =
        juce::jmax (plugin->getTotalNumInputChannels(), plugin->getTotalNumOutputChannels(), 2);
    Run run { *plugin, playHead, out, juce::AudioBuffer<float> (numChannels, maxBlockSize), {} };

    run.play (4096);
    playHead.playing = true;
    run.play (rollLength);
    playHead.playing = false;
    run.play (4096);
    out.flush();

    plugin->releaseResources();

    juce::MemoryBlock savedHostState;
    plugin->getStateInformation (savedHostState);
    const auto savedState = unwrapComponentState (savedHostState);
    const auto savedXml =
        juce::AudioProcessor::getXmlFromBinary (savedState.getData(), (int) savedState.getSize());

    if (savedXml == nullptr || ! savedXml->writeTo (outFile.withFileExtension (".state.xml")))
        return fail ("the plug-in returned no readable state");

    return 0;
}
