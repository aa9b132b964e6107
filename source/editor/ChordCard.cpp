/*
 * Paints one chord card and routes its clicks, and fills every card from the processor in
 * `updateCards`. `paint` layers the body, then either the crossed-out eye or the name, then the
 * progress bar and pin dot, each later layer drawn over the earlier ones. All geometry comes from
 * the card's size and `nameHeight`; `getPinDotArea` and `getNameBoxArea` give the hit zones that
 * `mouseUp` tests. `updateCards` writes the fields that `paint` reads and keeps the editor's
 * reveal arrays in step with the names shown.
 */
#include "editor/ChordCard.h"

#include "ui/Glow.h"
#include "ui/LightPainters.h"
#include "ui/Palette.h"
#include "ui/TextPainters.h"

ChordsEditor::ChordCard::ChordCard() = default;

ChordsEditor::ChordCard::~ChordCard() = default;

juce::Rectangle<float> ChordsEditor::ChordCard::getPinDotArea() const
{
    // Worked example: a 212 pixel card gives the area x 182..208, y 4..30, whose centre (195, 17)
    // is where `paintPinDot` draws, at `w - 17`.
    return { (float) getWidth() - 30.0f, 4.0f, 26.0f, 26.0f };
}

juce::Rectangle<float> ChordsEditor::ChordCard::getNameBoxArea() const
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // Worked example: nameHeight 40 on a 212 x 216 card gives bw = min(128, 188) = 128 and bh =
    // min(64, 192) = 64, so the box sits at (42, 76). The 64 x 44 floor wins over the 24 pixel
    // margin on very small cards.
    const auto bw = juce::jmax (juce::jmin (3.2f * nameHeight, w - 24.0f), 64.0f);
    const auto bh = juce::jmax (juce::jmin (1.6f * nameHeight, h - 24.0f), 44.0f);
    return { (w - bw) / 2.0f, (h - bh) / 2.0f, bw, bh };
}

juce::Colour ChordsEditor::ChordCard::getAccent() const
{
    return isChanging ? ui::Palette::cyan : ui::Palette::violet;
}

void ChordsEditor::ChordCard::mouseUp (const juce::MouseEvent& event)
{
    // The end of a drag triggers nothing.
    if (event.mouseWasDraggedSinceMouseDown())
        return;

    const auto x = event.x;
    const auto y = event.y;

    // Releasing outside the card cancels the click.
    if (x < 0 || y < 0 || x >= getWidth() || y >= getHeight())
        return;

    // The integer position is enough for the bounds test; the float position matches the float
    // areas exactly.
    const auto px = event.position.x;
    const auto py = event.position.y;

    // Each callback may be unset; `run` skips an empty one rather than calling it.
    const auto run = [] (const std::function<void()>& callback)
    {
        if (callback != nullptr)
            callback();
    };

    // The pin dot wins over everything; its area stops 4 pixels short of the right edge.
    if (getPinDotArea().contains (px, py))
        run (onTogglePin);
    else if (isHidden && getNameBoxArea().contains (px, py))
        run (onReveal);
    else if (jumpEnabled)
        run (onJump);
}

//==============================================================================
namespace
{
// The one colour for resting text, shared by the name and the eye.
juce::Colour restingTextColour()
{
    return ui::Palette::violet.interpolatedWith (juce::Colour (0xff6b6f80), 0.45f);
}
} // namespace

void ChordsEditor::ChordCard::paint (juce::Graphics& g)
{
    // Order matters: the progress bar and pin dot must be painted after the name so they stay on
    // top of it.
    paintBody (g);

    if (isHidden)
        paintEye (g);
    else
        paintName (g);

    paintProgress (g);
    paintPinDot (g);
}

void ChordsEditor::ChordCard::paintBody (juce::Graphics& g) const
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const juce::Rectangle<float> bounds (0.0f, 0.0f, w, h);

    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff17131f), 0.0f,
                                                       juce::Colour (0xff0c0910), h));
    g.fillRoundedRectangle (bounds, 10.0f);

    // A second gradient starting at the top edge, laid over the base fill to darken it.
    g.setGradientFill (juce::ColourGradient::vertical (
        juce::Colours::transparentBlack, 0.0f, juce::Colours::black.withAlpha (0.45f), 10.0f));
    g.fillRoundedRectangle (bounds, 10.0f);

    {
        juce::Path outline;
        // The radius is capped at half the width or height so the rounded outline stays valid on
        // tiny cards; the saved state drops the clip again at the end of the block.
        outline.addRoundedRectangle (bounds, juce::jmin (10.0f, w / 2.0f, h / 2.0f));
        const juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (outline);
        // A diagonal sheen from the top-left corner that fades out toward (0.45 w, 0.75 h).
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.08f), 0.0f, 0.0f,
                                                 juce::Colours::white.withAlpha (0.0f), 0.45f * w,
                                                 0.75f * h, false));
        g.fillRect (bounds);
    }

    g.setColour (juce::Colours::black.withAlpha (0.7f));
    // Half-pixel inset so the 1 pixel stroke falls on whole pixels; `jmax` keeps the size
    // non-negative for a card with zero width or height.
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f),
                            10.0f, 1.0f);

    if (isActive())
    {
        // Active cards get a second, thicker ring just inside the outline in a darkened accent
        // colour.
        g.setColour (getAccent().interpolatedWith (juce::Colours::black, 0.35f).withAlpha (0.95f));
        g.drawRoundedRectangle (1.2f, 1.2f, juce::jmax (w - 2.4f, 0.0f),
                                juce::jmax (h - 2.4f, 0.0f), 9.0f, 1.6f);
    }
}

void ChordsEditor::ChordCard::paintEye (juce::Graphics& g) const
{
    const auto colour = isActive() ? getAccent().brighter (0.15f).withAlpha (0.92f)
                                   : restingTextColour().withAlpha (0.78f);
    const auto cx = (float) getWidth() / 2.0f;
    const auto cy = (float) getHeight() / 2.0f;
    // Worked example: nameHeight 40 gives eyeWidth 36.8, e 18.4, thickness max(2.39, 1.4) = 2.39
    // and pupil radius 6.26.
    const auto eyeWidth = 0.92f * nameHeight;
    const auto e = eyeWidth / 2.0f;
    const auto thickness = juce::jmax (0.13f * e, 1.4f);

    juce::Path outline;
    outline.startNewSubPath (cx - e, cy);
    outline.quadraticTo (cx, cy - 0.95f * e, cx + e, cy);
    outline.quadraticTo (cx, cy + 0.95f * e, cx - e, cy);
    outline.closeSubPath();

    juce::Path pupil;
    const auto r = 0.34f * e;
    pupil.addEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r);

    // The slash runs from lower-left to upper-right through the centre, scaled by the eye width.
    const juce::Line<float> slash (cx - 0.4368f * eyeWidth, cy + 0.2576f * eyeWidth,
                                   cx + 0.4368f * eyeWidth, cy - 0.2576f * eyeWidth);

    auto glowShape = outline;
    glowShape.addPath (pupil);
    // Only the outline and pupil glow, not the slash.
    ui::drawGlow (g, glowShape, colour.withAlpha (0.45f), 7);

    const juce::PathStrokeType stroke (thickness, juce::PathStrokeType::curved,
                                       juce::PathStrokeType::rounded);
    g.setColour (colour);
    g.strokePath (outline, stroke);
    g.fillPath (pupil);

    juce::Path slashPath;
    slashPath.startNewSubPath (slash.getStart());
    slashPath.lineTo (slash.getEnd());

    g.setColour (juce::Colours::black.withAlpha (0.75f));
    // A wider dark stroke first cuts a gap through the eye, then the coloured slash is drawn
    // inside that gap.
    g.strokePath (slashPath, juce::PathStrokeType (2.6f * thickness, juce::PathStrokeType::curved,
                                                   juce::PathStrokeType::rounded));
    g.setColour (colour);
    g.strokePath (slashPath, stroke);
}

void ChordsEditor::ChordCard::paintName (juce::Graphics& g) const
{
    g.setFont (juce::Font (nameHeight, juce::Font::bold));

    // The glow is only for active cards; the name itself is always drawn on top in the resting
    // colour.
    if (isActive())
        ui::drawGlowText (g, chordName, getLocalBounds(), juce::Justification::centred,
                          getAccent().brighter (0.35f), 7);

    g.setColour (restingTextColour());
    g.drawText (chordName, getLocalBounds(), juce::Justification::centred, true);
}

void ChordsEditor::ChordCard::paintProgress (juce::Graphics& g) const
{
    // Only the current card shows progress, and nothing is drawn at zero.
    if (! isCurrent || progress <= 0.0f)
        return;

    const auto w = (float) getWidth();
    juce::Path bar;
    // Worked example: on a 212 pixel card with progress 0.5 the bar is 98 x 3 at y = h - 7;
    // progress above 1 is clamped to the full 196.
    bar.addRoundedRectangle (8.0f, (float) getHeight() - 7.0f,
                             (w - 16.0f) * juce::jmin (progress, 1.0f), 3.0f, 1.5f);

    ui::drawGlow (g, bar, ui::Palette::violet.withAlpha (0.8f), 5);
    g.setColour (ui::Palette::violet.brighter (0.15f));
    g.fillPath (bar);
}

void ChordsEditor::ChordCard::paintPinDot (juce::Graphics& g) const
{
    const auto w = (float) getWidth();

    // The amber LED appears only while pinned; the grey ring is drawn in every state, centred at
    // (w - 17, 17).
    if (isPinned)
        ui::drawLed (g, { w - 17.0f, 17.0f }, 1.0f, ui::Palette::amber, 12.0f);

    g.setColour (juce::Colour (0xff4a4d58));
    g.drawEllipse (w - 22.5f, 11.5f, 11.0f, 11.0f, 1.2f);
}

void ChordsEditor::ChordCard::updateCards (juce::OwnedArray<ChordCard>& cards,
                                           const ChordsProcessor& processor, RevealFlags& revealed,
                                           RevealNames& revealedName)
{
    const auto& series = processor.series;
    const auto& sounding = processor.soundingSeries;
    // A change is pending only while playing with a roll queued and something already sounding.
    const auto switching = processor.playing && processor.rollQueued && ! sounding.empty();
    // The sounding position is clamped into the sounding series; -1 when not switching, so no card
    // matches it.
    const auto soundingIndex =
        switching ? juce::jlimit (0, (int) sounding.size() - 1, processor.currentChordIndex.load())
                  : -1;
    // Worked example: a new series of 3 while position 5 still sounds shows 6 cards, so the
    // sounding card stays visible.
    const auto numVisible = juce::jmax ((int) series.size(), soundingIndex + 1);
    const auto earMode = processor.earMode.load();

    for (int i = 0; i < cards.size(); ++i)
    {
        auto& card = *cards.getUnchecked (i);
        card.setVisible (i < numVisible);

        if (i >= numVisible)
            continue;

        const auto position = (size_t) i;

        // The sounding card keeps the chord that is playing and is never marked as changing.
        if (i == soundingIndex)
        {
            card.chordName = chordSymbol (sounding[position]);
            card.isChanging = false;
        }
        else if (position < series.size())
        {
            card.chordName = chordSymbol (series[position]);
            // Marked when the sounding series is shorter than this position or holds a different
            // chord there.
            card.isChanging =
                switching
                && (position >= sounding.size() || series[position] != sounding[position]);
        }

        // Positions past the end of the pin list count as unpinned.
        card.isPinned = position < processor.pinned.size() && processor.pinned[position];

        if (position < revealed.size())
        {
            // A reveal lasts as long as the same name shows at its position.
            revealed[position] =
                revealedName[position].isNotEmpty() && revealedName[position] == card.chordName;

            // The stored name is cleared as soon as the reveal lapses, so the same chord coming
            // back later stays hidden.
            if (! revealed[position])
                revealedName[position].clear();
        }

        // Hidden only in ear mode, and only while not revealed.
        card.isHidden = earMode && ! (position < revealed.size() && revealed[position]);
        card.repaint();
    }
}
