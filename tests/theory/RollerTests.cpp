/*
 * Tests how makeChromaticChord and makeDiatonicChord turn RollOptions into random chords. It
 * covers root and quality frequencies over many seeded rolls, which sus, seventh and ninth
 * suffixes can appear, the vocabulary when keyLock confines rolls to a key, and the exact order of
 * random draws. Most checks roll 14000 times from a fixed seed and inspect the chordSymbol
 * strings, so results repeat from run to run.
 */
#include "theory/Keys.h"
#include "theory/Roller.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace
{
// Sample size shared by the frequency checks; their tolerances are set against this many rolls.
constexpr int numRolls = 14000;

template <typename Maker>
std::map<juce::String, int> countSymbols (Maker&& make, const RollOptions& options,
                                          int rolls = numRolls)
{
    // The fixed seed makes every call produce the same roll sequence, so counts and symbol sets
    // repeat exactly.
    juce::Random random (1234);
    std::map<juce::String, int> counts;

    for (int i = 0; i < rolls; ++i)
        ++counts[chordSymbol (make (random, options))];

    return counts;
}

// Keeps only the distinct symbols, for tests that check vocabulary rather than frequency.
std::set<juce::String> symbolsOf (const std::map<juce::String, int>& counts)
{
    std::set<juce::String> result;

    for (const auto& entry : counts)
        result.insert (entry.first);

    return result;
}

RollOptions options (bool simplify, bool sevenths, bool sus = false, bool ninths = false)
{
    // keyLock and keyScale stay at their RollOptions defaults; tests that need them set them
    // afterwards.
    RollOptions o;
    o.simplify = simplify;
    o.useSevenths = sevenths;
    o.sus = sus;
    o.ninths = ninths;
    return o;
}
} // namespace

TEST (ChromaticRoll, SimplifiedVocabularyIsUniformOverPitchClasses)
{
    juce::Random random (99);
    int roots[12] {};
    std::map<int, int> qualities;

    for (int i = 0; i < numRolls; ++i)
    {
        const auto chord = makeChromaticChord (random, options (true, false));
        // rootPitchClass folds the root name onto one of 12 slots, so each slot should draw about
        // 1/12 of the rolls.
        ++roots[rootPitchClass (chord.root)];
        ++qualities[chord.quality];
        EXPECT_EQ (chord.seventh, none);
        EXPECT_FALSE (chord.ninth);
    }

    for (auto count : roots)
        EXPECT_NEAR (count / (double) numRolls, 1.0 / 12.0, 0.01);

    // Major, minor and diminished come out 3:3:1, matching the seven-entry quality table spelled
    // out in DrawOrderIsFixed, and augmented never appears.
    EXPECT_NEAR (qualities[major] / (double) numRolls, 3.0 / 7.0, 0.015);
    EXPECT_NEAR (qualities[minor] / (double) numRolls, 3.0 / 7.0, 0.015);
    EXPECT_NEAR (qualities[diminished] / (double) numRolls, 1.0 / 7.0, 0.015);
    EXPECT_EQ (qualities.count (augmented), 0u);
}

TEST (ChromaticRoll, FullVocabularyFavoursBlackKeysAndAddsAugmented)
{
    juce::Random random (7);
    std::map<juce::String, int> roots;
    int augmentedCount = 0;

    for (int i = 0; i < numRolls; ++i)
    {
        const auto chord = makeChromaticChord (random, options (false, false));
        ++roots[chord.root];
        augmentedCount += chord.quality == augmented ? 1 : 0;
    }

    // Without simplify, roots are drawn from the 17 spelled names, each about 1/17 of the time.
    // Since a black key has a sharp and a flat name, its pitch class gets about 2/17 against 1/17
    // for a white key.
    EXPECT_EQ (roots.size(), 17u);

    for (const auto& entry : roots)
        EXPECT_NEAR (entry.second / (double) numRolls, 1.0 / 17.0, 0.008) << entry.first;

    // Augmented takes about one roll in eight in the full vocabulary.
    EXPECT_NEAR (augmentedCount / (double) numRolls, 1.0 / 8.0, 0.012);
}

TEST (ChromaticRoll, SeventhsSusAndNinthRules)
{
    // With sus on and triads only, about a fifth of rolls are sus chords, and none carries a 7.
    const auto triadsWithSus = countSymbols (makeChromaticChord, options (true, false, true));
    int susCount = 0;

    for (const auto& [symbol, count] : triadsWithSus)
    {
        if (symbol.contains ("sus"))
        {
            susCount += count;
            EXPECT_FALSE (symbol.contains ("7")) << symbol;
        }
    }

    EXPECT_NEAR (susCount / (double) numRolls, 0.2, 0.015);

    // Once sevenths are on, every sus symbol is a 7sus form.
    for (const auto& [symbol, count] :
         countSymbols (makeChromaticChord, options (true, true, true)))
    {
        if (symbol.contains ("sus"))
        {
            EXPECT_TRUE (symbol.contains ("7sus")) << symbol;
        }
    }

    // Ninths without sevenths can only come from a saved state, and never add a ninth.
    for (const auto& [symbol, count] :
         countSymbols (makeChromaticChord, options (false, false, false, true)))
        EXPECT_FALSE (symbol.contains ("9")) << symbol;

    std::set<juce::String> ninthForms;

    // Stripping leading root letters and accidentals leaves the suffix, e.g. F#m9 becomes m9. The
    // only ninth suffixes seen are 9, m9 and Maj9, so no other seventh form or sus chord ever
    // shows a 9.
    for (const auto& [symbol, count] :
         countSymbols (makeChromaticChord, options (false, true, true, true)))
        if (symbol.contains ("9"))
            ninthForms.insert (symbol.trimCharactersAtStart ("ABCDEFG#b"));

    EXPECT_EQ (ninthForms, (std::set<juce::String> { "9", "m9", "Maj9" }));
}

TEST (ChromaticRoll, SimplifiedSeventhForms)
{
    std::set<juce::String> suffixes;

    for (const auto& [symbol, count] : countSymbols (makeChromaticChord, options (true, true)))
        suffixes.insert (symbol.trimCharactersAtStart ("ABCDEFG#b"));

    // Simplified sevenths stay within five forms. The full vocabulary below adds minor-major,
    // diminished-major and the two augmented sevenths.
    EXPECT_EQ (suffixes, (std::set<juce::String> { "7", "Maj7", "m7", "m7b5", "dim7" }));

    suffixes.clear();

    for (const auto& [symbol, count] : countSymbols (makeChromaticChord, options (false, true)))
        suffixes.insert (symbol.trimCharactersAtStart ("ABCDEFG#b"));

    EXPECT_EQ (suffixes, (std::set<juce::String> { "7", "Maj7", "m7", "m7b5", "m(Maj7)", "dim7",
                                                   "dim(Maj7)", "+7", "+Maj7" }));
}

TEST (ChromaticRoll, DrawOrderIsFixed)
{
    // Two generators share one seed: one feeds the roller, and the other replays the draws the
    // roller is expected to make. Any added, dropped or reordered draw makes the roots or
    // qualities drift apart.
    juce::Random rolling (2024), expected (2024);
    auto o = options (true, true);

    for (int i = 0; i < 200; ++i)
    {
        const auto chord = makeChromaticChord (rolling, o);
        EXPECT_EQ (chord.root, simpleRootNames()[expected.nextInt (12)]);
        // Index 0 is diminished, 1 to 3 minor and 4 to 6 major, giving the 3:3:1 ratio. A minor
        // draw then spends one bool choosing between m7b5 and m7, and a major one between 7 and
        // Maj7. Diminished takes a plain seventh without a draw.
        const int qualities[] = { diminished, minor, minor, minor, major, major, major };
        const auto quality = qualities[expected.nextInt (7)];
        EXPECT_EQ (chord.quality, quality);

        if (quality == minor)
            EXPECT_EQ (chord.seventh, expected.nextBool() ? seventhFlatFive : seventh);
        else if (quality == major)
            EXPECT_EQ (chord.seventh, expected.nextBool() ? seventh : majorSeventh);
        else
            EXPECT_EQ (chord.seventh, seventh);
    }
}

TEST (DiatonicRoll, KeyLockedVocabularies)
{
    auto o = options (true, true, true);
    o.keyLock = true;

    // Key lock with the default key, C major, allows a sus form only where the altered note stays
    // in key. E has only sus4 (its sus2 needs F#), F only sus2 (its sus4 needs Bb), and B has
    // none.
    EXPECT_EQ (symbolsOf (countSymbols (makeDiatonicChord, o)),
               (std::set<juce::String> { "CMaj7", "Dm7", "Em7", "FMaj7", "G7", "Am7", "Bm7b5",
                                         "Csus2", "Csus4", "D7sus2", "D7sus4", "E7sus4", "Fsus2",
                                         "G7sus2", "G7sus4", "A7sus2", "A7sus4" }));

    o.useSevenths = false;
    EXPECT_EQ (symbolsOf (countSymbols (makeDiatonicChord, o)),
               (std::set<juce::String> { "C", "Dm", "Em", "F", "G", "Am", "Bdim", "Csus2", "Csus4",
                                         "Dsus2", "Dsus4", "Esus4", "Fsus2", "Gsus2", "Gsus4",
                                         "Asus2", "Asus4" }));

    o = options (true, true);
    o.keyLock = true;
    // keyScale 2 is harmonic minor, here on A, with sus off, so only the seven degree sevenths
    // remain.
    o.keyScale = 2;
    EXPECT_EQ (
        symbolsOf (countSymbols (makeDiatonicChord, o)),
        (std::set<juce::String> { "Am(Maj7)", "Bm7b5", "C+Maj7", "Dm7", "E7", "FMaj7", "G#dim7" }));
}

TEST (DiatonicRoll, NinthsNeedADiatonicNinth)
{
    auto o = options (false, true, false, true);
    // Bm7b5 also stays without a ninth, since its ninth, C#, is outside C major.
    o.keyLock = true;

    // In C major only C, D, F, G and A chords with 7/m7/Maj7 may take one (E's ninth F# is not in key).
    EXPECT_EQ (symbolsOf (countSymbols (makeDiatonicChord, o)),
               (std::set<juce::String> { "CMaj7", "CMaj9", "Dm7", "Dm9", "Em7", "FMaj7", "FMaj9",
                                         "G7", "G9", "Am7", "Am9", "Bm7b5" }));
}
