/*
 * Checks ChordCard's click routing, name box geometry and painting on real cards with fixed
 * bounds. clickCard builds a fresh 200 x 160 card for each table row, wires the three callbacks to
 * record which one fired, and delivers a single mouseUp carrying the row's release position, press
 * position and drag flag. paintCard renders a card named "Dm7" after a setup lambda changes it,
 * and the painting tests compare pixels between such images. A row whose release triggers no
 * callback leaves the result at nothing.
 */
#include "editor/ChordCard.h"
#include "editor/EditorTestSupport.h"

#include <gtest/gtest.h>

using Card = ChordsEditor::ChordCard;

namespace
{
// Which callback a release triggered, or nothing when none did.
enum class Clicked
{
    nothing,
    pin,
    reveal,
    jump
};

// One table row: where the button was released and pressed, whether it was dragged, the card's
// hidden and jump flags, and the callback expected.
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

    // Each callback overwrites result, so the last one to fire is reported.
    auto result = Clicked::nothing;
    card.onTogglePin = [&] { result = Clicked::pin; };
    card.onReveal = [&] { result = Clicked::reveal; };
    card.onJump = [&] { result = Clicked::jump; };

    // Only the release is sent; the press position and drag flag travel inside the event.
    card.mouseUp (editortest::mouseAt (card, click.position, click.downPosition, click.dragged));
    return result;
}

} // namespace

TEST (ChordCard, ClickRouting)
{
    // By the table, the pin area spans x from w - 30 to w - 5 at the top: w - 4 and w - 30.5 fall
    // outside it, and y = 30 is below it.
    constexpr float w = 200.0f;
    // Reading the table, a hidden card reveals from its centre area whether or not jumping is
    // enabled, jumping needs jumpEnabled, and a dragged release or one outside the card triggers
    // nothing; y = 160 equals the height, so it counts as outside.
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

// A hidden, jumpable card with no callbacks assigned gets clicks on the pin, reveal and outside
// areas; the test passes if none of them calls an empty function.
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
    // The box is centred: x = (300 - 160) / 2 = 70 and y = (200 - 80) / 2 = 60.
    EXPECT_EQ (card.getNameBoxArea(), juce::Rectangle<float> (70, 60, 160, 80));

    card.nameHeight = 10.0f; // never smaller than 64 x 44
    // The minimum 64 x 44 box centred in 300 x 200 gives (300 - 64) / 2 = 118 and (200 - 44) / 2 =
    // 78.
    EXPECT_EQ (card.getNameBoxArea(), juce::Rectangle<float> (118, 78, 64, 44));

    card.setBounds (0, 0, 100, 60); // the card's size less 24 limits it
    card.nameHeight = 60.0f;
    // Width is 100 - 24 = 76 at x = (100 - 76) / 2 = 12; height 60 - 24 = 36 is below the 44
    // minimum, and the minimum wins, giving y = (60 - 44) / 2 = 8.
    EXPECT_EQ (card.getNameBoxArea(), juce::Rectangle<float> (12, 8, 76, 44));
}

namespace
{
// Setup runs after the default name is set, so a test can replace it.
juce::Image paintCard (const std::function<void (Card&)>& setUp)
{
    Card card;
    card.setBounds (0, 0, 200, 160);
    card.chordName = "Dm7";
    setUp (card);
    return editortest::paintToImage (card);
}

// Compares every pixel exactly over a's size, so b must be at least as large as a.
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
    // Equal images for two hidden cards with different names show that the name is not drawn at
    // all while hidden.
    EXPECT_TRUE (sameImage (hidden, hiddenOtherName));
}

TEST (ChordCardPainting, PinProgressAndRing)
{
    // Each image comes from a fresh card that differs from the resting one in a single setting.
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
    // (183, 17) lies inside the pin dot; red must dominate blue for the amber colour.
    EXPECT_GT (led.getRed(), 150);
    EXPECT_GT (led.getRed(), led.getBlue() + 60);
    EXPECT_LT (resting.getPixelAt (183, 17).getRed(), 100);

    // The bar runs from x = 8 to 8 + 184 x 0.5 = 100, three pixels high at H - 7.
    EXPECT_GT (halfway.getPixelAt (50, 154).getBrightness(), 0.6f);
    // Row 154 lies in the three-pixel bar starting at 153; x = 150 is past the bar's end at 100.
    EXPECT_LT (halfway.getPixelAt (150, 154).getBrightness(), 0.4f);
    // A resting card draws no bar there.
    EXPECT_LT (resting.getPixelAt (50, 154).getBrightness(), 0.3f);

    // A changing card gets a cyan ring along its edge.
    EXPECT_GT (changing.getPixelAt (1, 80).getGreen(), resting.getPixelAt (1, 80).getGreen() + 40);
}
