#include "sound/PianoSamples.h"

const std::vector<PianoSample>& pianoSamples()
{
    static const std::vector<PianoSample> samples;
    return samples;
}
