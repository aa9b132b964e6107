/*
 * Checks the hardware look-and-feel from ui::getHardwareLookAndFeel by calling its draw methods
 * into images and probing chosen pixels. It covers the toggle thumb and glow driven by the
 * lit-amount property, and the text button face's colour and text height. It also covers the LCD
 * drawing that only a slider named exactly "bpm" gets, the bipolar knob arc, the combo box and
 * menu header, and fonts with their fallback face. The probe coordinates follow the look's drawn
 * geometry, so a change to sizes or insets in the look needs matching changes here.
 */
#include "UiTestHelpers.h"
#include "ui/FontFallback.h"
#include "ui/LitAmount.h"
#include "ui/Palette.h"

namespace
{
using uitest::HardwareLookTest;

// Calls drawToggleButton directly, not highlighted and not down, into an image the size of the
// toggle.
juce::Image drawToggle (juce::ToggleButton& toggle)
{
    return uitest::render (
        toggle.getWidth(), toggle.getHeight(),
        [&] (juce::Graphics& g)
        { ui::getHardwareLookAndFeel().drawToggleButton (g, toggle, false, false); });
}

// The thumb's body is grey, brightest at (x + 5.6, y + 4.48); the lit track is green and the
// unlit well darker, so the brightest grey pixel on row y + 4 gives the thumb's x.
int thumbLeft (const juce::Image& image, int top)
{
    // top + 2 is taken as the thumb's top, so the probed row is the thumb's top plus 4, as the
    // comment above describes.
    const int row = top + 2 + 4;
    int best = -1;
    float bestBrightness = 0.0f;

    // Only columns 0 to 45 are searched. The saturation limit keeps green track pixels out, and
    // the strict comparison keeps the leftmost of equally bright pixels.
    for (int x = 0; x < 46; ++x)
    {
        const auto pixel = image.getPixelAt (x, row);

        if (pixel.getSaturation() < 0.25f && pixel.getBrightness() > bestBrightness)
        {
            bestBrightness = pixel.getBrightness();
            best = x;
        }
    }

    // Turns the brightest column back into the thumb's left edge: column centre best + 0.5, minus
    // the 5.6 offset. For example, best 12 gives 12.5 - 5.6 = 6.9, which rounds to 7, the unlit
    // case.
    return (int) std::lround ((float) best + 0.5f - 5.6f);
}
} // namespace

TEST_F (HardwareLookTest, ToggleThumbSlidesWithLitAmount)
{
    struct Case
    {
        double lit;
        int thumbX;
        float glowAlpha;
    };
    // The thumb moves 10 pixels per half of lit amount. glowAlpha is only checked as zero or
    // nonzero.
    const Case cases[] = { { 0.0, 7, 0.0f }, { 0.5, 17, 0.275f }, { 1.0, 27, 0.55f } };

    juce::ToggleButton toggle ("Smooth");
    toggle.setSize (160, 28);
    // top = 14 - 9 = 5. The track's middle row is then top + 9, the row the glow and track probes
    // read.
    const int top = 28 / 2 - 9;

    for (const auto& c : cases)
    {
        // The look reads the lit amount from this component property, not from the toggle state.
        toggle.getProperties().set (ui::litAmtProperty, c.lit);
        const auto image = drawToggle (toggle);
        EXPECT_NEAR (thumbLeft (image, top), c.thumbX, 1) << "lit " << c.lit;

        // Outside the track, left of it, only the glow shows.
        const auto glow = image.getPixelAt (2, top + 9);
        if (c.glowAlpha == 0.0f)
            EXPECT_EQ (glow.getAlpha(), 0) << "lit " << c.lit;
        else
            EXPECT_GT (glow.getAlpha(), 0) << "lit " << c.lit;
    }

    // Half lit: the track colour under the layer sits between off and full.
    auto trackGreen = [&] (double lit)
    {
        toggle.getProperties().set (ui::litAmtProperty, lit);
        // x = 5 sits on the track under the thumb layer. Its green channel must rise strictly from
        // 0 to 0.5 to 1.
        return drawToggle (toggle).getPixelAt (5, top + 9).getGreen();
    };
    EXPECT_LT (trackGreen (0.0), trackGreen (0.5));
    EXPECT_LT (trackGreen (0.5), trackGreen (1.0));
}

TEST_F (HardwareLookTest, TextButtonLightFollowsLitAmountThenToggleState)
{
    juce::TextButton button ("Roll");
    button.setSize (80, 30);
    // Renders the whole button and samples the face near its left edge at mid-height.
    auto face = [&] { return uitest::snapshot (button).getPixelAt (6, 15); };

    const auto dark = face();
    button.setToggleState (true, juce::dontSendNotification);
    const auto onByToggle = face();
    // Toggled on without any lit property, the face must be close to emerald and far from the off
    // face.
    EXPECT_LT (uitest::colourDistance (onByToggle, ui::Palette::emerald), 40);
    EXPECT_GT (uitest::colourDistance (dark, onByToggle), 60);

    // The toggle stays on, but an explicit 0.0 lit amount wins: the face is dark again and
    // getLitAmount reports 0.
    button.getProperties().set (ui::litAmtProperty, 0.0);
    EXPECT_EQ (face(), dark);
    EXPECT_FLOAT_EQ (ui::getLitAmount (button), 0.0f);
}

TEST_F (HardwareLookTest, ButtonTextHeightFallsBack)
{
    struct Case
    {
        int buttonHeight;
        juce::var fontSize;
        float expectedHeight;
    };
    // An explicit 19.0 is used as given. An unset, zero or negative size falls back to a height
    // that depends on the button's height: 10 at 20 pixels and 13 at 40.
    const Case cases[] = { { 30, 19.0, 19.0f },
                           { 20, {}, 10.0f },
                           { 40, {}, 13.0f },
                           { 40, 0.0, 13.0f },
                           { 40, -4.0, 13.0f } };

    for (const auto& c : cases)
    {
        juce::TextButton button ("Panic");
        button.setSize (120, c.buttonHeight);

        // A void var leaves the property unset, which is a different case from storing 0.0 or
        // -4.0.
        if (! c.fontSize.isVoid())
            button.getProperties().set (ui::fontSizeProperty, c.fontSize);

        const auto drawn = uitest::render (
            120, c.buttonHeight,
            [&] (juce::Graphics& g)
            { ui::getHardwareLookAndFeel().drawButtonText (g, button, false, false); });
        // The expected drawing uses a plain Font at the expected height, colour 0xFFC0C4D0 and
        // centred text. The look must draw "Panic" exactly this way for the images to match.
        const auto expected = uitest::render (120, c.buttonHeight,
                                              [&] (juce::Graphics& g)
                                              {
                                                  g.setFont (juce::Font (c.expectedHeight));
                                                  g.setColour (juce::Colour (0xFFC0C4D0));
                                                  g.drawText ("Panic", 0, 0, 120, c.buttonHeight,
                                                              juce::Justification::centred, true);
                                              });
        EXPECT_TRUE (uitest::sameImages (drawn, expected)) << "height " << c.buttonHeight;
    }
}

TEST_F (HardwareLookTest, OnlyTheSliderNamedBpmIsAnLcd)
{
    // The name match is case-sensitive: "BPM" and "tempo" get the ordinary track.
    for (const auto& [name, isLcd] :
         { std::pair { "bpm", true }, std::pair { "BPM", false }, std::pair { "tempo", false } })
    {
        juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
        slider.setName (name);
        slider.setRange (30.0, 300.0, 1.0);
        slider.setValue (120.0);
        const auto image = uitest::render (102, 32,
                                           [&] (juce::Graphics& g)
                                           {
                                               ui::getHardwareLookAndFeel().drawLinearSlider (
                                                   g, 0, 0, 102, 32, 40.0f, 0.0f, 102.0f,
                                                   juce::Slider::LinearHorizontal, slider);
                                           });

        // The LCD's screen fills its corners' inside; a track leaves the top band clear.
        EXPECT_EQ (image.getPixelAt (60, 4).getAlpha() == 255, isLcd) << name;
    }
}

TEST_F (HardwareLookTest, LcdPositionBarIsNeverShorterThanTwoPixels)
{
    juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    slider.setName ("bpm");
    slider.setRange (30.0, 300.0, 1.0);
    slider.setTextValueSuffix (" BPM");
    const int w = 102, h = 32;

    // Index i of the result is pixel x = i + 5 on row h - 4. The row spans x 5 to 96.
    auto barRow = [&] (double value)
    {
        slider.setValue (value);
        const auto image = uitest::render (w, h,
                                           [&] (juce::Graphics& g)
                                           {
                                               ui::getHardwareLookAndFeel().drawLinearSlider (
                                                   g, 0, 0, w, h, 0.0f, 0.0f, 0.0f,
                                                   juce::Slider::LinearHorizontal, slider);
                                           });
        std::vector<int> green;

        for (int x = 5; x < w - 5; ++x)
            green.push_back (image.getPixelAt (x, h - 4).getGreen());

        return green;
    };

    // Bar pixels (digits colour) are far greener than the black track under them.
    const auto low = barRow (30.0);
    // At the range minimum the bar still covers indices 0 and 1, so it is two pixels wide, while
    // index 3 is already track.
    EXPECT_GT (low[0], 120);
    EXPECT_GT (low[1], 120);
    EXPECT_LT (low[3], 60);
    EXPECT_LT (low[50], 60);

    // At the maximum the bar runs almost the whole row, up to the second-to-last index.
    const auto high = barRow (300.0);
    EXPECT_GT (high[1], 120);
    EXPECT_GT (high[50], 120);
    EXPECT_GT (high[high.size() - 2], 120);
}

TEST_F (HardwareLookTest, BipolarKnobArcStartsAtTwelve)
{
    juce::Slider knob (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    knob.setRange (-12.0, 12.0, 0.1);
    knob.setColour (juce::Slider::rotarySliderFillColourId, ui::Palette::cyan);
    const int size = 100;
    // The value arc is probed 0.753 * 50, about 37.65 pixels, from the centre (50, 50).
    const float c = 50.0f, arcRadius = 0.753f * 50.0f;

    auto draw = [&] (double value)
    {
        knob.setValue (value);
        return uitest::render (size, size,
                               [&] (juce::Graphics& g)
                               {
                                   ui::getHardwareLookAndFeel().drawRotarySlider (
                                       g, 0, 0, size, size,
                                       (float) knob.valueToProportionOfLength (value), 0.0f, 0.0f,
                                       knob);
                               });
    };
    // Angles are measured clockwise from twelve o'clock. x uses sin, and y uses minus cos because
    // image y grows downward. An angle of 0.3 rad is about 17 degrees right of the top.
    auto onArc = [&] (const juce::Image& image, float angle)
    {
        return image.getPixelAt ((int) (c + std::sin (angle) * arcRadius),
                                 (int) (c - std::cos (angle) * arcRadius));
    };
    const auto pi = juce::MathConstants<float>::pi;

    // Zero is the middle of -12 to 12, so neither side of twelve is cyan and pixel (50, 1) above
    // the knob carries no glow.
    const auto centre = draw (0.0);
    EXPECT_GT (uitest::colourDistance (onArc (centre, 0.3f), ui::Palette::cyan), 100);
    EXPECT_GT (uitest::colourDistance (onArc (centre, -0.3f), ui::Palette::cyan), 100);
    EXPECT_EQ (centre.getPixelAt (50, 1).getAlpha(), 0) << "no value glow at the centre";

    // At +12 the arc runs clockwise from twelve through three o'clock (0.5 pi) and stays clear of
    // the left side of twelve.
    const auto full = draw (12.0);
    EXPECT_LT (uitest::colourDistance (onArc (full, 0.3f), ui::Palette::cyan), 30);
    EXPECT_LT (uitest::colourDistance (onArc (full, 0.5f * pi), ui::Palette::cyan), 30);
    EXPECT_GT (uitest::colourDistance (onArc (full, -0.3f), ui::Palette::cyan), 100);
    EXPECT_GT (full.getPixelAt (99, 50).getAlpha(), 0) << "the value arc glows";
}

TEST_F (HardwareLookTest, ComboBoxAndMenuHeader)
{
    juce::ComboBox box;
    const auto combo = uitest::render (
        100, 26,
        [&] (juce::Graphics& g)
        { ui::getHardwareLookAndFeel().drawComboBox (g, 100, 26, false, 0, 0, 100, 26, box); });
    // The box face is opaque at its centre, and the chevron near the right edge is bright.
    EXPECT_EQ (combo.getPixelAt (50, 13).getAlpha(), 255);
    EXPECT_GT (combo.getPixelAt (86, 15).getBrightness(), 0.3f) << "chevron";

    const auto header = uitest::render (
        200, 24,
        [&] (juce::Graphics& g) {
            ui::getHardwareLookAndFeel().drawPopupMenuSectionHeader (g, { 0, 0, 200, 24 }, "OUT");
        });
    // On row 4 the header's ink spans from x = 11 to x = 188, while x = 9 and x = 191 stay clear.
    EXPECT_EQ (header.getPixelAt (9, 4).getAlpha(), 0);
    EXPECT_GT (header.getPixelAt (11, 4).getAlpha(), 0);
    EXPECT_GT (header.getPixelAt (188, 4).getAlpha(), 0);
    EXPECT_EQ (header.getPixelAt (191, 4).getAlpha(), 0);
}

TEST_F (HardwareLookTest, FontsUseTheEmbeddedTypeface)
{
    auto& laf = ui::getHardwareLookAndFeel();
    // Any font request must resolve to the embedded typeface.
    const auto typeface = laf.getTypefaceForFont (juce::Font (14.0f));
    ASSERT_NE (typeface, nullptr);
    EXPECT_EQ (typeface->getName(), "Space Grotesk");

    juce::Label label;
    label.setSize (100, 30);
    juce::TextButton button;
    juce::ComboBox box;
    // Label text scales with the label's height (30 gives 15.5, 10 gives 7.2), and button text
    // scales with the button's height (20 gives 12.4, 40 gives 16.5).
    EXPECT_FLOAT_EQ (laf.getLabelFont (label).getHeight(), 15.5f);
    label.setSize (100, 10);
    EXPECT_FLOAT_EQ (laf.getLabelFont (label).getHeight(), 7.2f);
    EXPECT_FLOAT_EQ (laf.getTextButtonFont (button, 20).getHeight(), 12.4f);
    EXPECT_FLOAT_EQ (laf.getTextButtonFont (button, 40).getHeight(), 16.5f);
    EXPECT_FLOAT_EQ (laf.getComboBoxFont (box).getHeight(), 14.5f);
    EXPECT_FLOAT_EQ (laf.getPopupMenuFont().getHeight(), 16.0f);
}

// The embedded face lacks "⋯"; drawn with it, the button would show a hollow box. The fallback
// face draws three dots side by side, so the row through them crosses three separate runs of ink.
TEST_F (HardwareLookTest, MenuButtonEllipsisFallsBackToAFaceThatHasIt)
{
    const juce::String ellipsis (juce::CharPointer_UTF8 ("\xe2\x8b\xaf"));
    EXPECT_TRUE (ui::embeddedFontCovers ("Roll 7ths Ab"));
    EXPECT_FALSE (ui::embeddedFontCovers (ellipsis));

    juce::TextButton roll ("Roll"), menu (ellipsis);
    auto& look = ui::getHardwareLookAndFeel();
    // A label the embedded face covers gets the same typeface as a default Font. The uncovered
    // label gets the "DejaVu Sans" fallback.
    EXPECT_EQ (look.getTextButtonFont (roll, 28).getTypefacePtr(),
               juce::Font (16.0f).getTypefacePtr());
    EXPECT_EQ (look.getTextButtonFont (menu, 28).getTypefaceName(), "DejaVu Sans");

    menu.setSize (36, 28);
    const auto image = uitest::render (
        36, 28, [&] (juce::Graphics& g) { look.drawButtonText (g, menu, false, false); });

    // For each row, counts runs of pixels with alpha above 128. A run starts wherever ink follows
    // non-ink, so a row like .##..#.## has 3 runs. mostRuns keeps the largest row count, and
    // inkedRows counts rows that have any ink.
    int mostRuns = 0, inkedRows = 0;

    for (int y = 0; y < image.getHeight(); ++y)
    {
        int runs = 0;
        bool inside = false;

        for (int x = 0; x < image.getWidth(); ++x)
        {
            const bool ink = image.getPixelAt (x, y).getAlpha() > 128;
            runs += (ink && ! inside) ? 1 : 0;
            inside = ink;
        }

        mostRuns = juce::jmax (mostRuns, runs);
        inkedRows += runs > 0 ? 1 : 0;
    }

    // Three dots side by side give exactly 3 runs. A hollow box would also ink 8 or more rows.
    EXPECT_EQ (mostRuns, 3);
    EXPECT_LT (inkedRows, 8) << "taller than dots: a box was drawn";
}
