/*
 * Checks ChordCard::updateCards, which maps a ChordsProcessor's series, sounding copy, pins and
 * ear mode onto a fixed set of cards. CardSet holds one card per possible series position plus the
 * reveal flags and names that updateCards reads and may clear. Each test sets processor fields
 * directly or drives it through the editortest helpers, calls update, then inspects names,
 * visibility and the changing, hidden and pinned flags. While a roll is queued, the card at the
 * sounding index keeps the sounding chord and other cards show the queued chord, marked changing
 * where it differs.
 */
#include "editor/ChordCard.h"
#include "editor/EditorTestSupport.h"

#include <gtest/gtest.h>

using Card = ChordsEditor::ChordCard;

namespace
{
// Reveal state is kept here because updateCards receives it by reference and clears entries whose
// name no longer matches.
struct CardSet
{
    CardSet()
    {
        for (int i = 0; i < ChordsProcessor::maxSeriesLength; ++i)
            cards.add (new Card());
    }

    void update (const ChordsProcessor& processor)
    {
        Card::updateCards (cards, processor, revealed, revealedName);
    }

    int numVisible() const
    {
        int n = 0;

        for (auto* card : cards)
            n += card->isVisible() ? 1 : 0;

        return n;
    }

    juce::OwnedArray<Card> cards;
    Card::RevealFlags revealed {};
    Card::RevealNames revealedName;
};

// Quality defaults to major, so chord ("C") is C major.
Chord chord (const char* root, int quality = ChordQuality::major)
{
    Chord c;
    c.root = root;
    c.quality = quality;
    return c;
}

/** Playing with a queued change: `series` waits while `sounding` plays chord `index`. */
void queueChange (ChordsProcessor& processor, ChordSeries series, ChordSeries sounding, int index)
{
    processor.series = std::move (series);
    processor.soundingSeries = std::move (sounding);
    processor.playing = true;
    // A queued roll together with a non-empty sounding copy is what makes cards tell the two
    // series apart; with an empty copy nothing changes.
    processor.rollQueued = true;
    processor.currentChordIndex = index;
}
} // namespace

TEST (ChordCardUpdate, StoppedShowsTheSeries)
{
    ChordsProcessor processor;
    processor.series = { chord ("C"), chord ("F#", ChordQuality::minor), chord ("Bb") };
    processor.soundingSeries = { chord ("D") };
    // Stopped and with no roll queued, the sounding copy "D" is ignored and the series is shown as
    // it is.
    processor.pinned[1] = true;

    CardSet set;
    set.update (processor);

    // Only as many cards are visible as the series has chords, not maxSeriesLength.
    EXPECT_EQ (set.numVisible(), 3);

    for (int i = 0; i < 3; ++i)
    {
        const auto& card = *set.cards[i];
        EXPECT_EQ (card.chordName, chordSymbol (processor.series[(size_t) i]));
        EXPECT_FALSE (card.isChanging);
        EXPECT_FALSE (card.isHidden);
        EXPECT_EQ (card.isPinned, i == 1);
    }
}

TEST (ChordCardUpdate, QueuedChangeKeepsTheSoundingChord)
{
    ChordsProcessor processor;
    queueChange (processor, { chord ("C"), chord ("E"), chord ("G"), chord ("A") },
                 { chord ("C"), chord ("D"), chord ("G"), chord ("B") }, 1);

    CardSet set;
    set.update (processor);

    const struct
    {
        const char* name;
        bool changing;
    } expected[] = { { "C", false }, { "D", false }, { "G", false }, { "A", true } };

    // Stops here so the loop does not inspect cards that are not shown.
    ASSERT_EQ (set.numVisible(), 4);

    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (set.cards[i]->chordName, expected[i].name) << i;
        EXPECT_EQ (set.cards[i]->isChanging, expected[i].changing) << i;
    }
}

TEST (ChordCardUpdate, ShrinkingQueueKeepsCardsUpToTheSoundingOne)
{
    ChordsProcessor processor;
    CardSet set;
    // Card 2 is preset to show that a position existing only in the sounding copy keeps whatever
    // the card already showed.
    set.cards[2]->chordName = "Eb";
    set.cards[2]->isChanging = true;

    queueChange (processor, { chord ("C"), chord ("E") },
                 { chord ("C"), chord ("D"), chord ("G"), chord ("B") }, 3);
    // Four cards stay visible, up to the sounding index 3, although the queued series has only two
    // chords.
    set.update (processor);

    EXPECT_EQ (set.numVisible(), 4);
    EXPECT_EQ (set.cards[1]->chordName, "E");
    EXPECT_TRUE (set.cards[1]->isChanging);
    EXPECT_EQ (set.cards[2]->chordName, "Eb"); // only the sounding copy still has this position
    EXPECT_TRUE (set.cards[2]->isChanging);
    EXPECT_EQ (set.cards[3]->chordName, "B");
    EXPECT_FALSE (set.cards[3]->isChanging);

    // An index beyond the sounding copy is clamped to its last chord.
    processor.currentChordIndex = 7;
    // Index 7 is treated as 3, the sounding copy's last chord, so the visible count does not grow.
    set.update (processor);
    EXPECT_EQ (set.numVisible(), 4);
    EXPECT_EQ (set.cards[3]->chordName, "B");
}

TEST (ChordCardUpdate, NothingChangesWithoutASoundingCopy)
{
    ChordsProcessor processor;
    // With an empty sounding copy the queued series is shown plainly even though a roll is queued.
    queueChange (processor, { chord ("C"), chord ("E") }, {}, 1);

    CardSet set;
    set.update (processor);

    EXPECT_EQ (set.numVisible(), 2);
    EXPECT_EQ (set.cards[1]->chordName, "E");
    EXPECT_FALSE (set.cards[0]->isChanging || set.cards[1]->isChanging);
}

TEST (ChordCardUpdate, RollWhilePlayingThenSoundingAndStopping)
{
    ChordsProcessor processor;
    // A fixed seed makes the roll's chords repeatable between runs.
    processor.random.setSeed (7);
    editortest::startPlaying (processor);
    // Playing until chord 1 makes card 1 the sounding card.
    ASSERT_TRUE (editortest::playUntilChord (processor, 1));

    const auto before = processor.series;
    // Rolling while playing queues a new series; the sounding card keeps its chord until the
    // change sounds.
    processor.roll();

    CardSet set;
    set.update (processor);

    ASSERT_TRUE (processor.rollQueued);
    EXPECT_EQ (set.cards[1]->chordName, chordSymbol (before[1]));
    EXPECT_FALSE (set.cards[1]->isChanging);

    // Every other card is changing exactly where the roll picked a different chord.
    for (int i : { 0, 2, 3 })
        EXPECT_EQ (set.cards[i]->isChanging, processor.series[(size_t) i] != before[(size_t) i])
            << i;

    // Pinning the sounding card brings its chord back into the queued series.
    processor.togglePin (1);
    // Pinning the sounding card copies its chord into the queued series, so card 1 no longer
    // differs.
    set.update (processor);
    EXPECT_EQ (processor.series[1], before[1]);
    EXPECT_TRUE (set.cards[1]->isPinned);

    // The change sounds at the next chord start.
    ASSERT_TRUE (editortest::playUntilChord (processor, 0));
    // Reaching chord 0 again starts the queued series and clears rollQueued, so no card is
    // changing afterwards.
    EXPECT_FALSE (processor.rollQueued);
    set.update (processor);

    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (set.cards[i]->chordName, chordSymbol (processor.series[(size_t) i]));
        EXPECT_FALSE (set.cards[i]->isChanging);
    }

    // A roll reverted by stopping shows the sounding chords again.
    const auto sounding = processor.series;
    // Stopping with a roll queued reverts it, so the cards show the chords that were sounding,
    // none marked changing.
    processor.roll();
    processor.setPlaying (false);
    set.update (processor);

    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (set.cards[i]->chordName, chordSymbol (sounding[(size_t) i]));
        EXPECT_FALSE (set.cards[i]->isChanging);
    }
}

TEST (ChordCardUpdate, RevealLastsWhileTheNameStays)
{
    ChordsProcessor processor;
    processor.series = { chord ("C"), chord ("D", ChordQuality::minor), chord ("G") };
    // In ear workout mode every card's name is hidden until revealed.
    processor.earMode = true;

    CardSet set;
    set.update (processor);

    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE (set.cards[i]->isHidden) << i;

    // What the editor's reveal callback does for card 1.
    set.revealed[1] = true;
    // A reveal is tied to the name shown when it was made.
    set.revealedName[1] = set.cards[1]->chordName;
    set.update (processor);
    EXPECT_FALSE (set.cards[1]->isHidden);
    EXPECT_TRUE (set.cards[0]->isHidden);

    // Another chord with the same name keeps the reveal; a different one hides it again.
    processor.series[1] = chord ("D", ChordQuality::minor);
    // Card 1 gets a different chord object with the same name, so its reveal survives; the change
    // to card 0 does not affect it.
    processor.series[0] = chord ("E");
    set.update (processor);
    EXPECT_FALSE (set.cards[1]->isHidden);

    // A different name on card 1 hides it again and clears both its flag and its recorded name.
    processor.series[1] = chord ("A");
    set.update (processor);
    EXPECT_TRUE (set.cards[1]->isHidden);
    EXPECT_FALSE (set.revealed[1]);
    EXPECT_TRUE (set.revealedName[1].isEmpty());

    // Outside ear workout mode nothing hides, and a stale name is still cleared.
    processor.earMode = false;
    // "F#" does not match card 2's "G", so the stale reveal is cleared even though nothing is
    // hidden outside ear mode.
    set.revealed[2] = true;
    set.revealedName[2] = "F#";
    set.update (processor);
    EXPECT_FALSE (set.cards[2]->isHidden);
    EXPECT_FALSE (set.revealed[2]);
    EXPECT_TRUE (set.revealedName[2].isEmpty());
}

TEST (ChordCardUpdate, RevealedSoundingCardHidesWhenTheQueuedChordArrives)
{
    ChordsProcessor processor;
    processor.earMode = true;
    // Card 1 sounds "D" while "E" waits in the queued series.
    queueChange (processor, { chord ("C"), chord ("E") }, { chord ("C"), chord ("D") }, 1);

    CardSet set;
    set.update (processor);
    set.revealed[1] = true;
    // The reveal records "D", the sounding chord's name.
    set.revealedName[1] = set.cards[1]->chordName;
    set.update (processor);
    EXPECT_EQ (set.cards[1]->chordName, "D");
    EXPECT_FALSE (set.cards[1]->isHidden);

    // Clearing rollQueued alone makes card 1 show "E"; that differs from the revealed "D", so the
    // card hides again.
    processor.rollQueued = false; // the queued series has started sounding
    set.update (processor);
    EXPECT_EQ (set.cards[1]->chordName, "E");
    EXPECT_TRUE (set.cards[1]->isHidden);
}
