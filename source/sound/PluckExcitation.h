#pragma once

/** Fills a Karplus-Strong line with low-passed noise from a drand48-style generator seeded by
    the note and velocity (0..1), so a note always starts from the same excitation. */
void fillPluckExcitation (float* line, int length, int note, float velocity) noexcept;

/** Loop gain per pass that makes a string of this frequency fall 60 dB in its decay time
    (750 / frequency + 0.6 s, kept within 0.8..3 s). */
float pluckFeedback (double frequency) noexcept;
