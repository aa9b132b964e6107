/*
 * Tests what the editor paints on its own layer by rendering paint() into an image and sampling
 * pixels, with child components left out. Text is found as the brightest pixel in the box where it
 * should be drawn. Colours are compared within 12 per channel to absorb antialiasing. The cases
 * cover the status text and LED for each transport state, panel titles, dimmed or hidden captions,
 * and the level meter's segments.
 */
#include "EditorTestHelpers.h"
#include "ui/FontFallback.h"
#include "ui/Palette.h"

namespace
{
/** The editor's own layers (chassis, logo, status, panels, glows, labels, meter), no children. */
juce::Image paintEditorLayer (ChordsEditor& editor)
{
    // A cleared ARGB image the editor's size. Calling paint directly skips children, so only the
    // editor's own drawing lands in it.
    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    juce::Graphics g (image);
    editor.paint (g);
    return image;
}

/** Text is the brightest thing on the dark chassis; fully covered pixels carry its colour. */
juce::Colour brightest (const juce::Image& image, juce::Rectangle<int> area)
{
    // A default Colour is transparent black with zero brightness, so any visible pixel replaces
    // it; an empty area returns it unchanged.
    juce::Colour best;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getPerceivedBrightness() > best.getPerceivedBrightness())
                best = image.getPixelAt (x, y);

    return best;
}

void expectColourNear (juce::Colour actual, juce::Colour expected, const std::string& what)
{
    // A tolerance of 12 on each 0 to 255 channel leaves room for antialiased glyph edges.
    EXPECT_NEAR (actual.getRed(), expected.getRed(), 12) << what;
    EXPECT_NEAR (actual.getGreen(), expected.getGreen(), 12) << what;
    EXPECT_NEAR (actual.getBlue(), expected.getBlue(), 12) << what;
}

/** Where drawControlLabel writes a control's caption: 17 pixels above it. */
juce::Rectangle<int> labelArea (const juce::Component& control)
{
    // A fixed 100 × 14 box from the control's left edge, wide enough to catch the start of any
    // caption.
    return { control.getX(), control.getY() - 17, 100, 14 };
}
} // namespace

TEST (EditorPainting, StatusTextAndLedFollowTheTransport)
{
    EditorFixture f;
    // Fixed header spots: the status text box and a single LED pixel to its left.
    const juce::Rectangle<int> statusText { 270, 14, 90, 28 };
    const juce::Point<int> led { 259, 28 };

    const auto stopped = paintEditorLayer (*f.editor);
    expectColourNear (brightest (stopped, statusText), juce::Colour (0xFF7F8496), "STOPPED");

    f.startPlaying();
    const auto playing = paintEditorLayer (*f.editor);
    expectColourNear (brightest (playing, statusText), juce::Colour (0xFF9FE6B6), "PLAYING");

    // Rolling while playing puts the status into its switching state, drawn in the palette's cyan.
    f.processor->roll();
    const auto switching = paintEditorLayer (*f.editor);
    expectColourNear (brightest (switching, statusText), ui::Palette::cyan, "SWITCHING");

    const auto ledOff = stopped.getPixelAt (led.x, led.y);
    const auto ledGreen = playing.getPixelAt (led.x, led.y);
    const auto ledCyan = switching.getPixelAt (led.x, led.y);
    // The LED is judged by brightness and hue, not an exact colour. Green must outshine the
    // stopped LED by 0.2 and have green 60 above blue; cyan must have blue 60 above red.
    EXPECT_GT (ledGreen.getPerceivedBrightness(), ledOff.getPerceivedBrightness() + 0.2f);
    EXPECT_GT (ledGreen.getGreen(), ledGreen.getBlue() + 60);
    EXPECT_GT (ledCyan.getBlue(), ledCyan.getRed() + 60);
}

TEST (EditorPainting, PanelTitlesSitAtTheirPanelsTopLeft)
{
    EditorFixture f;
    auto p = f.probe();
    const auto image = paintEditorLayer (*f.editor);

    for (const auto& panel : { p.chordsPanel(), p.loopPanel(), p.monitorPanel(), p.historyPanel() })
    {
        // Each title sits 22 pixels in and 7 down from its panel's corner.
        const juce::Rectangle<int> title { panel.getX() + 22, panel.getY() + 7, 60, 18 };
        expectColourNear (brightest (image, title), juce::Colour (0xFFC2C5D0),
                          "title of the panel at " + panel.toString().toStdString());
    }
}

TEST (EditorPainting, CaptionsShowDimOrGoWithTheirSettings)
{
    EditorFixture f;
    auto p = f.probe();
    const juce::Colour labelGrey { 0xFF868BA0 };
    // The level caption is the 13-pixel strip just under the level knob.
    const auto levelCaption = p.level().getBounds().withY (p.level().getBottom()).withHeight (13);

    // The embedded font must cover every character of the loops caption, including its non-ASCII
    // separator, or the caption could not be drawn as tested.
    EXPECT_TRUE (
        ui::embeddedFontCovers (juce::String (juce::CharPointer_UTF8 ("EVERY \xc2\xb7 LOOPS"))));

    f.processor->autoRoll = false;
    f.processor->useBuiltInSynth = true;
    auto image = paintEditorLayer (*f.editor);
    expectColourNear (brightest (image, labelArea (p.count())), labelGrey, "NUMBER OF CHORDS");
    expectColourNear (brightest (image, labelArea (p.voicing())), labelGrey, "VOICING");
    expectColourNear (brightest (image, levelCaption), labelGrey, "LEVEL");
    // With auto-roll off the loops caption is only dimmed, so its brightness is kept for
    // comparison with the lit grey later.
    const auto dimLoops = brightest (image, labelArea (p.autoLoops())).getPerceivedBrightness();

    f.processor->autoRoll = true;
    f.processor->useBuiltInSynth = false;
    image = paintEditorLayer (*f.editor);
    expectColourNear (brightest (image, labelArea (p.autoLoops())), labelGrey, "EVERY LOOPS lit");
    // Dimmed means under 60% of the lit grey's perceived brightness. The level caption must fall
    // under that too once the built-in synth is off.
    EXPECT_LT (dimLoops, labelGrey.getPerceivedBrightness() * 0.6f);
    EXPECT_LT (brightest (image, levelCaption).getPerceivedBrightness(),
               labelGrey.getPerceivedBrightness() * 0.6f)
        << "LEVEL is drawn only for the built-in instrument";
}

TEST (EditorPainting, MeterLightsOneSegmentPerTwelfthInGreenAmberRed)
{
    struct Case
    {
        float level;
        int lit;
    };
    const Case cases[] = { { 0.0f, 0 },   { 0.0001f, 1 }, { 0.5f, 6 },
                           { 0.76f, 10 }, { 1.0f, 12 },   { 3.0f, 12 } };
    const juce::Colour unlit { 0xFF1E2733 };

    EditorFixture f;
    auto p = f.probe();
    f.processor->useBuiltInSynth = true;
    const auto meter = p.meter();
    ASSERT_FALSE (meter.isEmpty());

    // The drawn height leaves 3 pixels at top and bottom, and 22 goes to eleven 2-pixel gaps. For
    // the 58-pixel meter, h = 52 and each segment is 30 / 12 = 2.5 pixels.
    const float h = (float) meter.getHeight() - 6.0f;
    const float segment = (h - 22.0f) / 12.0f;
    const int x = meter.getCentreX();
    auto segmentCentre = [&] (int i)
    {
        // Segment 0 is at the bottom. For i = 0 on the meter at y 391: 391 + 3 + 52 − 2.5 + 1.25 =
        // 444.75, rounded to 445.
        return juce::roundToInt ((float) meter.getY() + 3.0f + h - (float) (i + 1) * segment
                                 - 2.0f * (float) i + segment / 2.0f);
    };

    for (const auto& c : cases)
    {
        p.setMeterLevel (c.level);
        const auto image = paintEditorLayer (*f.editor);

        for (int i = 0; i < 12; ++i)
        {
            const auto expected = i >= c.lit ? unlit
                                  : i < 9    ? ui::Palette::green
                                  : i < 11   ? ui::Palette::amber
                                             : ui::Palette::red;
            // Sampling at a segment's centre keeps away from its edges, so the fill colour can be
            // compared exactly.
            EXPECT_EQ (image.getPixelAt (x, segmentCentre (i)), expected)
                << "level " << c.level << ", segment " << i;
        }
    }

    // With the built-in synth off the meter is not drawn, so even a full level leaves no green.
    f.processor->useBuiltInSynth = false;
    p.setMeterLevel (1.0f);
    const auto image = paintEditorLayer (*f.editor);
    for (int i = 0; i < 12; ++i)
        EXPECT_NE (image.getPixelAt (x, segmentCentre (i)), ui::Palette::green)
            << "no meter without the built-in instrument";
}
