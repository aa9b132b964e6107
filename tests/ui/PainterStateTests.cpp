/*
 * Checks that every painter in ui hands back the juce::Graphics state it received.
 * leavesStateAlone sets an origin, a clip, a colour and a font, then runs the painter. It reads
 * the font and clip back, and fills a small square with whatever colour is then current.
 * allPainters lists one call to each painter with fixed arguments. A second test passes deliberate
 * leaks through the same check, to show it fails when any of the four states is changed.
 */
#include "UiTestHelpers.h"
#include "ui/Painters.h"

namespace
{
using Painter = std::function<void (juce::Graphics&)>;

const juce::Colour probeColour (0xFF123456);

// Sets a distinctive state, runs painter, then checks the state came back: font, clip, origin
// and colour (a fill without setting a colour must land where and how it was asked to).
::testing::AssertionResult leavesStateAlone (const Painter& painter)
{
    const juce::Font font (21.0f, juce::Font::italic);
    juce::Font fontAfter;
    juce::Rectangle<int> clipAfter;

    // Each call renders into a fresh 300 x 200 image, so painters cannot affect one another.
    const auto image = uitest::render (300, 200,
                                       [&] (juce::Graphics& g)
                                       {
                                           g.setOrigin (10, 5);
                                           // The clip is given in coordinates already shifted by
                                           // the origin.
                                           g.reduceClipRegion (0, 0, 280, 190);
                                           g.setColour (probeColour);
                                           g.setFont (font);
                                           painter (g);
                                           // Read before the probe fill, so they show the state
                                           // exactly as the painter left it.
                                           fontAfter = g.getCurrentFont();
                                           clipAfter = g.getClipBounds();
                                           g.fillRect (270, 180, 3, 3);
                                       });

    if (fontAfter != font)
        return ::testing::AssertionFailure() << "font changed";

    if (clipAfter != juce::Rectangle<int> (0, 0, 280, 190))
        return ::testing::AssertionFailure() << "clip changed to " << clipAfter.toString();

    // The fill at (270, 180), shifted by the (10, 5) origin, covers device pixels 280 to 282 and
    // 185 to 187, so (281, 186) is inside it. A leaked (3, 0) origin moves the fill to 283 onward,
    // and a leaked smaller clip cuts it away, so both change this pixel.
    const auto probe = image.getPixelAt (281, 186);

    if (probe != probeColour)
        return ::testing::AssertionFailure()
               << "fill landed as " << probe.toString() << " (colour or origin changed)";

    return ::testing::AssertionSuccess();
}

struct NamedPainter
{
    const char* name;
    Painter paint;
};

std::vector<NamedPainter> allPainters()
{
    juce::Path shape;
    shape.addRoundedRectangle (20.0f, 20.0f, 60.0f, 40.0f, 6.0f);
    // Held by shared_ptr so the lambda that copies it keeps the component alive after allPainters
    // returns.
    auto component = std::make_shared<juce::Component>();
    component->setBounds (30, 30, 60, 28);
    const auto area = juce::Rectangle<float> (10.0f, 10.0f, 120.0f, 60.0f);

    return {
        { "drawRecessedWell", [=] (juce::Graphics& g) { ui::drawRecessedWell (g, area, 6.0f); } },
        { "drawGlow",
          [=] (juce::Graphics& g) { ui::drawGlow (g, shape, juce::Colours::cyan, 8); } },
        { "drawGlowText",
          [=] (juce::Graphics& g)
          {
              ui::drawGlowText (g, "120", { 10, 10, 80, 30 }, juce::Justification::centred,
                                juce::Colours::green, 4);
          } },
        { "drawShadowedText",
          [=] (juce::Graphics& g)
          {
              ui::drawShadowedText (g, "CHORDS", { 10, 10, 80, 30 },
                                    juce::Justification::centredLeft, juce::Colours::white);
          } },
        { "drawScanlines", [=] (juce::Graphics& g) { ui::drawScanlines (g, area); } },
        { "drawButtonFace", [=] (juce::Graphics& g)
          { ui::drawButtonFace (g, area, 0.6f, ui::Palette::emerald, true, false); } },
        { "drawKnob",
          [=] (juce::Graphics& g) {
              ui::drawKnob (g, { 10.0f, 10.0f, 60.0f, 60.0f }, 0.7f, ui::Palette::cyan, false);
          } },
        { "drawKeyboard",
          [=] (juce::Graphics& g)
          {
              ui::drawKeyboard (
                  g, { 5.0f, 5.0f, 250.0f, 60.0f },
                  [] (int note) { return note % 5 == 0 ? 1.0f : 0.0f; }, ui::Palette::violet);
          } },
        { "drawChassisPlate brushed",
          [=] (juce::Graphics& g) { ui::drawChassisPlate (g, area, 16.0f, false); } },
        { "drawChassisPlate flat",
          [=] (juce::Graphics& g) { ui::drawChassisPlate (g, area, 10.0f, true); } },
        { "drawScrew",
          [=] (juce::Graphics& g) {
              ui::drawScrew (g, { 40.0f, 40.0f }, 42.0f, 10.0f);
          } },
        { "drawPanel",
          [=] (juce::Graphics& g) {
              ui::drawPanel (g, { 10, 10, 200, 100 }, "LOOP", ui::Palette::cyan, 0.5f);
          } },
        { "drawLed",
          [=] (juce::Graphics& g) {
              ui::drawLed (g, { 40.0f, 40.0f }, 0.7f, ui::Palette::green, 10.0f);
          } },
        { "drawComponentGlow", [=] (juce::Graphics& g)
          { ui::drawComponentGlow (g, *component, ui::Palette::cyan, 0.8f, 4.0f); } },
    };
}
} // namespace

TEST (PainterState, EveryPainterLeavesTheGraphicsStateAsItFoundIt)
{
    for (const auto& painter : allPainters())
        EXPECT_TRUE (leavesStateAlone (painter.paint)) << painter.name;
}

TEST (PainterState, TheCheckCatchesLeaks)
{
    // One leak for each checked state: colour, origin, clip and font.
    const Painter leaks[] = {
        [] (juce::Graphics& g) { g.setColour (juce::Colours::red); },
        [] (juce::Graphics& g) { g.setOrigin (3, 0); },
        [] (juce::Graphics& g) { g.reduceClipRegion (0, 0, 100, 100); },
        [] (juce::Graphics& g) { g.setFont (12.0f); },
    };

    for (const auto& leak : leaks)
        EXPECT_FALSE (leavesStateAlone (leak));
}
