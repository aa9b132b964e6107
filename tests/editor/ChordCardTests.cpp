#include "editor/ChordCard.h"
#include "editor/EditorTestSupport.h"

#include <gtest/gtest.h>

using Card = ChordsEditor::ChordCard;

namespace
{
enum class Clicked
{
    nothing,
    pin,
    reveal,
    jump
};

struct CardClick
{
    const char* name;
    juce::Point<float> position;
    juce::Point<float> downPosition;
    bool dragged;
    bool hidden;
    bool jumpEnabled;
    Clicked expected;
};

Clicked clickCard (const CardClick& click)
{
    Card card;
    card.setBounds (0, 0, 200, 160);
    card.isHidden = click.hidden;
    card.jumpEnabled = click.jumpEnabled;

    auto result = Clicked::nothing;
    card.onTogglePin = [&] { result = Clicked::pin; };
    card.onReveal = [&] { result = Clicked::reveal; };
    card.onJump = [&] { result = Clicked::jump; };

    card.mouseUp (editortest::mouseAt (card, click.position, click.downPosition, click.dragged));
    return result;
}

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
    processor.rollQueued = true;
    processor.currentChordIndex = index;
}
} // namespace

TEST (ChordCard, ClickRouting)
{
    constexpr float w = 200.0f;
    const juce::Point<float> centre (100.0f, 80.0f);

    // With nameHeight 40 the reveal area is (36, 48, 128, 64).
    // clang-format off
    const CardClick clicks[] = {
        { "pin area's right edge pins a hidden jumping card", { w - 5, 5 }, { w - 5, 5 }, false, true, true, Clicked::pin },
        { "one pixel further right jumps", { w - 4, 5 }, { w - 4, 5 }, false, true, true, Clicked::jump },
        { "one pixel further right on a quiet card", { w - 4, 5 }, { w - 4, 5 }, false, false, false, Clicked::nothing },
        { "pin area's top left corner", { w - 30, 4 }, { w - 30, 4 }, false, false, false, Clicked::pin },
        { "left of the pin area", { w - 30.5f, 4 }, { w - 30.5f, 4 }, false, false, true, Clicked::jump },
        { "below the pin area", { w - 5, 30 }, { w - 5, 30 }, false, false, true, Clicked::jump },
        { "reveal area of a hidden card", centre, centre, false, true, true, Clicked::reveal },
        { "reveal area's corner", { 36, 48 }, { 36, 48 }, false, true, false, Clicked::reveal },
        { "outside the reveal area jumps", { 20, 80 }, { 20, 80 }, false, true, true, Clicked::jump },
        { "outside the reveal area, not playing", { 20, 80 }, { 20, 80 }, false, true, false, Clicked::nothing },
        { "centre of a shown card jumps", centre, centre, false, false, true, Clicked::jump },
        { "centre of a shown card, not playing", centre, centre, false, false, false, Clicked::nothing },
        { "dragged before release", centre, { 90, 80 }, true, true, true, Clicked::nothing },
        { "dragged onto the pin", { w - 5, 5 }, centre, true, false, false, Clicked::nothing },
        { "released right of the card", { w + 3, 80 }, { w - 5, 5 }, false, false, true, Clicked::nothing },
        { "released above the card", { 100, -2 }, centre, false, true, true, Clicked::nothing },
        { "released below the card", { 100, 160 }, centre, false, false, true, Clicked::nothing },
    };
    // clang-format on

    for (const auto& click : clicks)
        EXPECT_EQ (clickCard (click), click.expected) << click.name;
}

TEST (ChordCard, EmptyCallbacksAreSkipped)
{
    Card card;
    card.setBounds (0, 0, 200, 160);
    card.jumpEnabled = true;
    card.isHidden = true;

    card.mouseUp (editortest::clickAt (card, { 195, 5 }));
    card.mouseUp (editortest::clickAt (card, { 100, 80 }));
    card.mouseUp (editortest::clickAt (card, { 10, 80 }));
}

TEST (ChordCard, NameBoxFollowsNameHeight)
{
    Card card;
    card.setBounds (0, 0, 300, 200);
    card.nameHeight = 50.0f;
    EXPECT_EQ (card.getNameBoxArea(), juce::Rectangle<float> (70, 60, 160, 80));

    card.nameHeight = 10.0f; // never smaller than 64 x 44
    EXPECT_EQ (card.getNameBoxArea(), juce::Rectangle<float> (118, 78, 64, 44));

    card.setBounds (0, 0, 100, 60); // the card's size less 24 limits it
    card.nameHeight = 60.0f;
    EXPECT_EQ (card.getNameBoxArea(), juce::Rectangle<float> (12, 8, 76, 44));
}

TEST (ChordCardUpdate, StoppedShowsTheSeries)
{
    ChordsProcessor processor;
    processor.series = { chord ("C"), chord ("F#", ChordQuality::minor), chord ("Bb") };
    processor.soundingSeries = { chord ("D") };
    processor.pinned[1] = true;

    CardSet set;
    set.update (processor);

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
    set.cards[2]->chordName = "Eb";
    set.cards[2]->isChanging = true;

    queueChange (processor, { chord ("C"), chord ("E") },
                 { chord ("C"), chord ("D"), chord ("G"), chord ("B") }, 3);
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
    set.update (processor);
    EXPECT_EQ (set.numVisible(), 4);
    EXPECT_EQ (set.cards[3]->chordName, "B");
}

TEST (ChordCardUpdate, NothingChangesWithoutASoundingCopy)
{
    ChordsProcessor processor;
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
    processor.random.setSeed (7);
    editortest::startPlaying (processor);
    ASSERT_TRUE (editortest::playUntilChord (processor, 1));

    const auto before = processor.series;
    processor.roll();

    CardSet set;
    set.update (processor);

    ASSERT_TRUE (processor.rollQueued);
    EXPECT_EQ (set.cards[1]->chordName, chordSymbol (before[1]));
    EXPECT_FALSE (set.cards[1]->isChanging);

    for (int i : { 0, 2, 3 })
        EXPECT_EQ (set.cards[i]->isChanging, processor.series[(size_t) i] != before[(size_t) i])
            << i;

    // Pinning the sounding card brings its chord back into the queued series.
    processor.togglePin (1);
    set.update (processor);
    EXPECT_EQ (processor.series[1], before[1]);
    EXPECT_TRUE (set.cards[1]->isPinned);

    // The change sounds at the next chord start.
    ASSERT_TRUE (editortest::playUntilChord (processor, 0));
    EXPECT_FALSE (processor.rollQueued);
    set.update (processor);

    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (set.cards[i]->chordName, chordSymbol (processor.series[(size_t) i]));
        EXPECT_FALSE (set.cards[i]->isChanging);
    }

    // A roll reverted by stopping shows the sounding chords again.
    const auto sounding = processor.series;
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
    processor.earMode = true;

    CardSet set;
    set.update (processor);

    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE (set.cards[i]->isHidden) << i;

    // What the editor's reveal callback does for card 1.
    set.revealed[1] = true;
    set.revealedName[1] = set.cards[1]->chordName;
    set.update (processor);
    EXPECT_FALSE (set.cards[1]->isHidden);
    EXPECT_TRUE (set.cards[0]->isHidden);

    // Another chord with the same name keeps the reveal; a different one hides it again.
    processor.series[1] = chord ("D", ChordQuality::minor);
    processor.series[0] = chord ("E");
    set.update (processor);
    EXPECT_FALSE (set.cards[1]->isHidden);

    processor.series[1] = chord ("A");
    set.update (processor);
    EXPECT_TRUE (set.cards[1]->isHidden);
    EXPECT_FALSE (set.revealed[1]);
    EXPECT_TRUE (set.revealedName[1].isEmpty());

    // Outside ear workout mode nothing hides, and a stale name is still cleared.
    processor.earMode = false;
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
    queueChange (processor, { chord ("C"), chord ("E") }, { chord ("C"), chord ("D") }, 1);

    CardSet set;
    set.update (processor);
    set.revealed[1] = true;
    set.revealedName[1] = set.cards[1]->chordName;
    set.update (processor);
    EXPECT_EQ (set.cards[1]->chordName, "D");
    EXPECT_FALSE (set.cards[1]->isHidden);

    processor.rollQueued = false; // the queued series has started sounding
    set.update (processor);
    EXPECT_EQ (set.cards[1]->chordName, "E");
    EXPECT_TRUE (set.cards[1]->isHidden);
}

namespace
{
juce::Image paintCard (const std::function<void (Card&)>& setUp)
{
    Card card;
    card.setBounds (0, 0, 200, 160);
    card.chordName = "Dm7";
    setUp (card);
    return editortest::paintToImage (card);
}

bool sameImage (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}
} // namespace

TEST (ChordCardPainting, HiddenCardShowsTheEyeInsteadOfTheName)
{
    const auto shown = paintCard ([] (Card&) {});
    const auto otherName = paintCard ([] (Card& c) { c.chordName = "F#m7b5"; });
    const auto hidden = paintCard ([] (Card& c) { c.isHidden = true; });
    const auto hiddenOtherName = paintCard (
        [] (Card& c)
        {
            c.isHidden = true;
            c.chordName = "F#m7b5";
        });

    EXPECT_FALSE (sameImage (shown, otherName));
    EXPECT_FALSE (sameImage (shown, hidden));
    EXPECT_TRUE (sameImage (hidden, hiddenOtherName));
}

TEST (ChordCardPainting, PinProgressAndRing)
{
    const auto resting = paintCard ([] (Card&) {});
    const auto pinned = paintCard ([] (Card& c) { c.isPinned = true; });
    const auto halfway = paintCard (
        [] (Card& c)
        {
            c.isCurrent = true;
            c.progress = 0.5f;
        });
    const auto changing = paintCard ([] (Card& c) { c.isChanging = true; });

    // Amber LED in the pin dot.
    const auto led = pinned.getPixelAt (183, 17);
    EXPECT_GT (led.getRed(), 150);
    EXPECT_GT (led.getRed(), led.getBlue() + 60);
    EXPECT_LT (resting.getPixelAt (183, 17).getRed(), 100);

    // The bar runs from x = 8 to 8 + 184 x 0.5 = 100, three pixels high at H - 7.
    EXPECT_GT (halfway.getPixelAt (50, 154).getBrightness(), 0.6f);
    EXPECT_LT (halfway.getPixelAt (150, 154).getBrightness(), 0.4f);
    EXPECT_LT (resting.getPixelAt (50, 154).getBrightness(), 0.3f);

    // A changing card gets a cyan ring along its edge.
    EXPECT_GT (changing.getPixelAt (1, 80).getGreen(), resting.getPixelAt (1, 80).getGreen() + 40);
}
