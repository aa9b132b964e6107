/*
 * Times the ui painters with Google Benchmark on a 920 x 726 software ARGB image, the editor's
 * default size. The glow benchmarks keep one outline, tint and radius and change one thing per
 * case: a plain JUCE drop shadow, `ui::drawGlow` with its mask cache emptied every iteration, the
 * same call repeated, and the same shape with a new alpha each frame. Further cases time single
 * painters and `paintEditorPainters`, which composes every painter in the editor's layout. Shapes,
 * canvas and the look-and-feel are set up before each timed loop, so only drawing is measured.
 */
#include "ui/HardwareLookAndFeel.h"
#include "ui/Painters.h"
#include "ui/internal/GlowMaskCache.h"

#include <benchmark/benchmark.h>

namespace
{
// The outline of the second card slot at the default size (the same rectangle as `cards[1]` in
// `paintEditorPainters`), with the card body's 10 pixel corner radius.
juce::Path cardOutline()
{
    juce::Path card;
    card.addRoundedRectangle (242.0f, 64.0f, 212.0f, 216.0f, 10.0f);
    return card;
}

// Fonts resolve to the embedded typeface only under the hardware look.
juce::Image editorCanvas()
{
    // Sets the process-wide default, so it also holds for every benchmark that runs after this
    // one.
    juce::LookAndFeel::setDefaultLookAndFeel (&ui::getHardwareLookAndFeel());
    return { juce::Image::ARGB, 920, 726, true, juce::SoftwareImageType() };
}

// Plain JUCE: what every glow cost before the cache.
void dropShadowCard (benchmark::State& state)
{
    auto canvas = editorCanvas();
    // A single Graphics built outside the loop: each iteration draws over the previous one on the
    // same canvas, and constructing the context is not timed.
    juce::Graphics g (canvas);
    const auto card = cardOutline();

    for (auto _ : state)
        juce::DropShadow (ui::Palette::violet.withAlpha (0.4f), 15, {}).drawForPath (g, card);
}
BENCHMARK (dropShadowCard)->Unit (benchmark::kMillisecond);

void drawGlowCardFirstTime (benchmark::State& state)
{
    auto canvas = editorCanvas();
    juce::Graphics g (canvas);
    const auto card = cardOutline();

    for (auto _ : state)
    {
        // Emptying the singleton cache each iteration means every draw starts without a stored
        // mask; the cost of the clear itself falls inside the timing.
        ui::internal::GlowMaskCache::getInstance().clear();
        ui::drawGlow (g, card, ui::Palette::violet.withAlpha (0.4f), 15);
    }
}
BENCHMARK (drawGlowCardFirstTime)->Unit (benchmark::kMillisecond);

// No clear between iterations, so from the second iteration on the cache may already hold an entry
// for this path and radius; the difference from `drawGlowCardFirstTime` is what that reuse saves.
void drawGlowCardRepeated (benchmark::State& state)
{
    auto canvas = editorCanvas();
    juce::Graphics g (canvas);
    const auto card = cardOutline();

    for (auto _ : state)
        ui::drawGlow (g, card, ui::Palette::violet.withAlpha (0.4f), 15);
}
BENCHMARK (drawGlowCardRepeated)->Unit (benchmark::kMillisecond);

void drawGlowCardFading (benchmark::State& state)
{
    auto canvas = editorCanvas();
    juce::Graphics g (canvas);
    const auto card = cardOutline();
    // Starts at 0 and steps by 0.05; once above 0.9 it wraps to 0.05, so the alpha cycles through
    // about 19 values while the path and radius stay fixed.
    float alpha = 0.0f;

    for (auto _ : state)
    {
        // A fading glow: same shape, new tint every frame.
        alpha = alpha > 0.9f ? 0.05f : alpha + 0.05f;
        ui::drawGlow (g, card, ui::Palette::violet.withAlpha (alpha), 15);
    }
}
BENCHMARK (drawGlowCardFading)->Unit (benchmark::kMillisecond);

// `drawComponentGlow` takes a component, so this wraps one whose only role here is to carry
// bounds.
struct Child
{
    juce::Component component;
    Child (int x, int y, int w, int h) { component.setBounds (x, y, w, h); }
};

// Every painter at the editor's default size (920 x 726, four chords), laid out as the editor
// lays them out, with cards, buttons, selectors, knobs and keys lit.
void paintEditorPainters (juce::Graphics& g)
{
    ui::drawChassisPlate (g, { 0.0f, 0.0f, 920.0f, 726.0f }, 16.0f, false);
    ui::drawLed (g, { 259.0f, 28.0f }, 1.0f, ui::Palette::green, 10.0f);
    g.setFont (juce::Font (14.0f));
    ui::drawShadowedText (g, "Chord Randomizer", { 118, 14, 150, 28 },
                          juce::Justification::centredLeft, juce::Colour (0xFF9297A8));

    for (const auto& [area, title] :
         { std::pair { juce::Rectangle<int> (18, 294, 436, 208), "CHORDS" },
           std::pair { juce::Rectangle<int> (466, 294, 436, 208), "LOOP" },
           std::pair { juce::Rectangle<int> (18, 506, 884, 118), "MONITOR" },
           std::pair { juce::Rectangle<int> (18, 634, 884, 82), "HISTORY" } })
        ui::drawPanel (g, area, title, juce::Colours::transparentBlack, 1.0f);

    // Static, so the components are built once and reused across every call and iteration.
    static Child roll (30, 330, 124, 52), autoRoll (30, 390, 124, 32), transport (416, 13, 76, 28);
    static Child cards[] = {
        { 18, 64, 212, 216 }, { 242, 64, 212, 216 }, { 466, 64, 212, 216 }, { 690, 64, 212, 216 }
    };
    // Glow strengths 0.5, 0.8 and 1.0 match the lit levels given to the matching button faces and
    // cards below.
    ui::drawComponentGlow (g, roll.component, ui::Palette::cyan, 0.5f, 4.0f);
    ui::drawComponentGlow (g, autoRoll.component, ui::Palette::cyan, 1.0f, 4.0f);
    ui::drawComponentGlow (g, transport.component, ui::Palette::green, 1.0f, 4.0f);
    ui::drawComponentGlow (g, cards[1].component, ui::Palette::violet, 0.8f, 10.0f);
    ui::drawComponentGlow (g, cards[2].component, ui::Palette::cyan, 0.8f, 10.0f);

    for (auto& card : cards)
    {
        const auto b = card.component.getBounds().toFloat();
        // Each card gets a recessed well and a violet LED 16 pixels in from its top-right corner.
        ui::drawRecessedWell (g, b, 10.0f);
        ui::drawLed (g, { b.getRight() - 16.0f, b.getY() + 16.0f }, 1.0f, ui::Palette::violet,
                     8.0f);
    }

    // Seven header and panel buttons, lit at 0, 0.5 or 1, all drawn as emerald faces.
    for (const auto& [area, lit] :
         { std::pair { juce::Rectangle<float> (30.0f, 330.0f, 124.0f, 52.0f), 0.5f },
           std::pair { juce::Rectangle<float> (30.0f, 390.0f, 124.0f, 32.0f), 1.0f },
           std::pair { juce::Rectangle<float> (416.0f, 13.0f, 76.0f, 28.0f), 1.0f },
           std::pair { juce::Rectangle<float> (502.0f, 13.0f, 70.0f, 28.0f), 0.0f },
           std::pair { juce::Rectangle<float> (582.0f, 13.0f, 58.0f, 28.0f), 1.0f },
           std::pair { juce::Rectangle<float> (794.0f, 13.0f, 62.0f, 28.0f), 0.0f },
           std::pair { juce::Rectangle<float> (866.0f, 13.0f, 36.0f, 28.0f), 0.0f } })
        ui::drawButtonFace (g, area, lit, ui::Palette::emerald, false, false);

    // Selector cells: each lit cell gets two glows and a face.
    for (const auto& [area, n] :
         { std::pair { juce::Rectangle<float> (170.0f, 347.0f, 272.0f, 26.0f), 8 },
           std::pair { juce::Rectangle<float> (170.0f, 394.0f, 272.0f, 26.0f), 3 },
           std::pair { juce::Rectangle<float> (30.0f, 443.0f, 124.0f, 26.0f), 3 },
           std::pair { juce::Rectangle<float> (478.0f, 347.0f, 104.0f, 26.0f), 3 },
           std::pair { juce::Rectangle<float> (596.0f, 347.0f, 104.0f, 26.0f), 3 },
           std::pair { juce::Rectangle<float> (478.0f, 402.0f, 128.0f, 26.0f), 2 } })
    {
        ui::drawRecessedWell (g, area, 6.0f);
        // Worked example: the first selector is 272 wide with 8 cells, so `segment` is 34 and each
        // cell is 28 x 20, inset 3 pixels inside its slot.
        const auto segment = area.getWidth() / (float) n;

        for (int i = 0; i < n; ++i)
        {
            const juce::Rectangle<float> cell (area.getX() + (float) i * segment + 3.0f,
                                               area.getY() + 3.0f, segment - 6.0f, 20.0f);
            // Only cell 1 of each selector is lit, so the six selectors add six pairs of glows.
            const auto lit = i == 1 ? 1.0f : 0.0f;

            if (lit > 0.0f)
            {
                juce::Path outline;
                outline.addRoundedRectangle (cell, 4.0f);
                // Two glows of radius 11 and 5 on the same outline, one wide and faint, one tight.
                ui::drawGlow (g, outline, ui::Palette::text.withAlpha (0.45f), 11);
                ui::drawGlow (g, outline, ui::Palette::text.withAlpha (0.5f), 5);
            }

            ui::drawButtonFace (g, cell, lit, ui::Palette::text, false, false);
        }
    }

    ui::drawKnob (g, { 742.0f, 391.0f, 58.0f, 58.0f }, 0.8f, ui::Palette::cyan, false);
    ui::drawKnob (g, { 810.0f, 391.0f, 58.0f, 58.0f }, 0.6f, ui::Palette::emerald, false);
    // The last knob is the small header knob, which is why its final argument differs from the two
    // panel knobs.
    ui::drawKnob (g, { 646.0f, 12.0f, 30.0f, 30.0f }, 0.5f, ui::Palette::amber, true);

    ui::drawRecessedWell (g, { 682.0f, 11.0f, 102.0f, 32.0f }, 8.0f);
    g.setFont (juce::Font (18.0f).boldened());
    ui::drawGlowText (g, "120", { 712, 11, 34, 28 }, juce::Justification::centredLeft,
                      ui::Palette::emerald.brighter (0.35f), 4);
    ui::drawScanlines (g, { 682.0f, 11.0f, 102.0f, 32.0f });

    ui::drawKeyboard (
        g, { 38.0f, 540.0f, 844.0f, 66.0f },
        [] (int note) {
            // Five lit notes, enough to draw a chord plus a bass note on the keyboard.
            return note == 48 || note == 55 || note == 60 || note == 64 || note == 70 ? 1.0f : 0.0f;
        },
        ui::Palette::violet);
}

// Used by the single-painter benchmarks: a fresh Graphics per iteration, so state a painter leaves
// (font, colour, clip) never carries into the next draw, and that construction is timed.
template <typename Paint>
void timePaint (benchmark::State& state, Paint&& paint)
{
    auto canvas = editorCanvas();

    for (auto _ : state)
    {
        juce::Graphics g (canvas);
        paint (g);
    }
}

void brushedChassisAtEditorSize (benchmark::State& state)
{
    timePaint (state,
               [] (juce::Graphics& g) {
                   ui::drawChassisPlate (g, { 0.0f, 0.0f, 920.0f, 726.0f }, 16.0f, false);
               });
}
BENCHMARK (brushedChassisAtEditorSize)->Unit (benchmark::kMillisecond);

void keyboardAtEditorSize (benchmark::State& state)
{
    timePaint (state,
               [] (juce::Graphics& g)
               {
                   ui::drawKeyboard (
                       g, { 38.0f, 540.0f, 844.0f, 66.0f },
                       [] (int note) { return note % 7 == 0 ? 1.0f : 0.0f; }, ui::Palette::violet);
               });
}
BENCHMARK (keyboardAtEditorSize)->Unit (benchmark::kMillisecond);

void knobs (benchmark::State& state)
{
    timePaint (
        state,
        [] (juce::Graphics& g) {
            ui::drawKnob (g, { 742.0f, 391.0f, 58.0f, 58.0f }, 0.8f, ui::Palette::cyan, false);
        });
}
BENCHMARK (knobs)->Unit (benchmark::kMillisecond);

void fullPaintAtEditorSize (benchmark::State& state)
{
    // Builds its own Graphics per iteration, like `timePaint`, around the whole composed frame.
    auto canvas = editorCanvas();

    for (auto _ : state)
    {
        juce::Graphics g (canvas);
        paintEditorPainters (g);
    }
}
BENCHMARK (fullPaintAtEditorSize)->Unit (benchmark::kMillisecond);
} // namespace
