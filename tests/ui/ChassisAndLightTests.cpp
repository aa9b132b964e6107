/*
 * Renders the ui painters into images and checks them by sampling pixels. It covers panel titles
 * that shift right when an accent tab is drawn, and LEDs whose glow and core follow a clamped lit
 * amount. It also covers screw slots that rotate with their angle and a component glow with a
 * minimum visible amount. Finally it checks the two chassis plate styles and a keyboard lighting
 * keys chosen by a per-note callback. Sample coordinates are tied to the sizes each painter is
 * given.
 */
#include "UiTestHelpers.h"
#include "ui/Painters.h"

namespace
{
// First column, left to right, holding a bright title pixel in the title band.
int titleStart (const juce::Image& image)
{
    // Columns are the outer loop, so the first hit is the leftmost. Only rows 8 to 25 are
    // searched, and -1 means no title pixel was found.
    for (int x = 0; x < image.getWidth(); ++x)
        for (int y = 8; y < 26; ++y)
            if (image.getPixelAt (x, y).getBrightness() > 0.6f)
                return x;

    return -1;
}

// Empty fixture so these tests run under HardwareLookTest's setup.
class PainterTest : public uitest::HardwareLookTest
{
};
} // namespace

TEST_F (PainterTest, PanelTitleMakesRoomForTheAccentTab)
{
    const auto plain = uitest::render (
        300, 80,
        [] (juce::Graphics& g) {
            ui::drawPanel (g, { 0, 0, 300, 80 }, "HISTORY", juce::Colours::transparentBlack, 1.0f);
        });
    const auto tabbed = uitest::render (
        300, 80,
        [] (juce::Graphics& g) {
            ui::drawPanel (g, { 0, 0, 300, 80 }, "HISTORY", ui::Palette::cyan, 0.5f);
        });

    EXPECT_NEAR (titleStart (plain), 23, 2);
    // A visible tab pushes the title about 28 pixels right of its plain start at 23.
    EXPECT_NEAR (titleStart (tabbed), 51, 2);

    // The tab: cyan at half alpha over the plate.
    const auto bare = uitest::render (
        300, 80,
        [] (juce::Graphics& g) {
            ui::drawPanel (g, { 0, 0, 300, 80 }, {}, juce::Colours::transparentBlack, 1.0f);
        });
    // Point (32, 15) falls on the tab. An untitled, tabless panel gives the plate colour under it,
    // and the tab should match that colour blended half way to cyan, the 0.5 passed above.
    const auto plate = bare.getPixelAt (32, 15);
    const auto tab = tabbed.getPixelAt (32, 15);
    EXPECT_LT (uitest::colourDistance (tab, plate.interpolatedWith (ui::Palette::cyan, 0.5f)), 6);
}

TEST_F (PainterTest, LedIsDarkUnlitAndGlowsLit)
{
    const auto colour = ui::Palette::green;
    auto led = [&] (float lit)
    {
        return uitest::render (40, 40,
                               [&] (juce::Graphics& g) {
                                   ui::drawLed (g, { 20.0f, 20.0f }, lit, colour, 10.0f);
                               });
    };

    const auto off = led (0.0f);
    // (20, 9), 11 pixels above the centre, is reached only by glow, which is absent when unlit.
    EXPECT_EQ (off.getPixelAt (20, 9).getAlpha(), 0) << "no glow";
    EXPECT_LT (off.getPixelAt (20, 20).getBrightness(), 0.3f);

    const auto on = led (1.0f);
    EXPECT_GT (on.getPixelAt (20, 9).getAlpha(), 0) << "glow";
    EXPECT_EQ (on.getPixelAt (22, 22).getAlpha(), 255);
    // Near the centre the lit LED is fully opaque and close to its own colour.
    EXPECT_LT (uitest::colourDistance (on.getPixelAt (23, 23), colour), 50) << "opaque core";

    // The lit amount is clamped: -1 draws as 0 and 3 draws as 1.
    EXPECT_TRUE (uitest::sameImages (led (-1.0f), off));
    EXPECT_TRUE (uitest::sameImages (led (3.0f), on));
}

TEST_F (PainterTest, ScrewSlotTurnsWithItsAngle)
{
    auto screw = [] (float angle)
    {
        return uitest::render (40, 40,
                               [=] (juce::Graphics& g) {
                                   ui::drawScrew (g, { 20.0f, 20.0f }, angle, 20.0f);
                               });
    };
    const auto flat = screw (0.0f);
    const auto upright = screw (90.0f);

    // At angle 0 the slot lies horizontally, so the point left of centre is darker than the point
    // above it. At 90 degrees the comparison flips on both sides.
    EXPECT_LT (flat.getPixelAt (15, 20).getBrightness(), flat.getPixelAt (20, 15).getBrightness());
    EXPECT_LT (upright.getPixelAt (20, 15).getBrightness(),
               upright.getPixelAt (15, 20).getBrightness());
    EXPECT_LT (upright.getPixelAt (20, 25).getBrightness(),
               upright.getPixelAt (25, 20).getBrightness());
}

TEST_F (PainterTest, ComponentGlowClampsItsAmount)
{
    juce::Component child;
    child.setBounds (30, 30, 60, 28);
    auto glow = [&] (float amount)
    {
        return uitest::render (
            120, 90,
            [&] (juce::Graphics& g)
            { ui::drawComponentGlow (g, child, ui::Palette::cyan, amount, 4.0f); });
    };

    // Amounts of 0.01 or less, negatives included, draw nothing, while 0.02 already draws. Above 1
    // the amount is clamped.
    EXPECT_TRUE (uitest::isBlank (glow (0.01f)));
    EXPECT_TRUE (uitest::isBlank (glow (-0.5f)));
    EXPECT_FALSE (uitest::isBlank (glow (0.02f)));
    EXPECT_TRUE (uitest::sameImages (glow (2.0f), glow (1.0f)));
    // (25, 44) is 5 pixels left of the child's left edge at x = 30.
    EXPECT_GT (glow (1.0f).getPixelAt (25, 44).getAlpha(), 0)
        << "the halo reaches outside the child";
}

TEST_F (PainterTest, ChassisPlateStylesDiffer)
{
    const juce::Rectangle<float> area (0.0f, 0.0f, 200.0f, 120.0f);
    const auto flat = uitest::render (
        200, 120, [&] (juce::Graphics& g) { ui::drawChassisPlate (g, area, 10.0f, true); });
    const auto brushed = uitest::render (
        200, 120, [&] (juce::Graphics& g) { ui::drawChassisPlate (g, area, 16.0f, false); });

    // Passing true draws the plate sampled as flat, with its corner transparent at (0, 0).
    EXPECT_EQ (flat.getPixelAt (100, 60).getAlpha(), 255);
    EXPECT_EQ (flat.getPixelAt (0, 0).getAlpha(), 0) << "rounded corner";
    // Brushed bands run across: the brightest band (0.39) is lighter than the first (0.13).
    EXPECT_GT (brushed.getPixelAt (78, 20).getBrightness(),
               brushed.getPixelAt (26, 20).getBrightness() + 0.05f);
    // The bottom 10 pixels darken towards the edge.
    EXPECT_LT (brushed.getPixelAt (100, 117).getBrightness(),
               brushed.getPixelAt (100, 105).getBrightness());
}

TEST_F (PainterTest, KeyboardLightsTheKeysAskedFor)
{
    const juce::Rectangle<float> area (0.0f, 0.0f, 868.0f, 90.0f);
    const auto accent = ui::Palette::violet;
    const auto image = uitest::render (
        868, 90,
        [&] (juce::Graphics& g)
        {
            // Notes 60, 61 and 23 get 1.0, and all others get 0.998.
            ui::drawKeyboard (
                g, area,
                [] (int note) { return note == 60 || note == 61 || note == 23 ? 1.0f : 0.998f; },
                accent);
        });

    // White keys are 20 wide from x = 4: C4 (note 60) is the 22nd, C#4 sits on its right edge.
    const auto whiteKeyWidth = (868.0f - 8.0f) / 43.0f;
    // (868 - 8) / 43 is exactly 20, so C4 starts at 4 + 21 * 20 = 424. The samples at 434 and 454
    // fall low on the C and D keys; 444 and 464 fall higher up, on the black keys C# and D#.
    const auto c4 = 4.0f + 21.0f * whiteKeyWidth;
    const auto litWhite = image.getPixelAt ((int) (c4 + whiteKeyWidth * 0.5f), 70);
    const auto unlitWhite = image.getPixelAt ((int) (c4 + whiteKeyWidth * 1.5f), 70);
    const auto litBlack = image.getPixelAt ((int) (c4 + whiteKeyWidth), 30);
    const auto unlitBlack = image.getPixelAt ((int) (c4 + whiteKeyWidth * 2.0f), 30);

    // A lit white key takes the accent slightly darkened, and an unlit one stays pale grey even at
    // 0.998. An unlit black key stays dark.
    EXPECT_LT (uitest::colourDistance (litWhite, accent.darker (0.04f)), 30);
    EXPECT_LT (uitest::colourDistance (unlitWhite, juce::Colour (0xFFA9ADBB)), 30);
    EXPECT_LT (uitest::colourDistance (litBlack, accent), 40);
    EXPECT_LT (unlitBlack.getBrightness(), 0.2f);

    const auto narrow =
        uitest::render (20, 40,
                        [&] (juce::Graphics& g)
                        {
                            ui::drawKeyboard (
                                g, { 0.0f, 0.0f, 8.0f, 40.0f }, [] (int) { return 1.0f; }, accent);
                        });
    // Eight pixels leave no room for keys, so the middle stays dark.
    EXPECT_LT (narrow.getPixelAt (4, 20).getBrightness(), 0.2f)
        << "no keys in a keyboard without room";
}
