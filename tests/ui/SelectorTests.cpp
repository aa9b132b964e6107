/*
 * Drives ui::SegmentedSelector and ui::TransportButton without a message loop. Clicks are
 * MouseEvents handed straight to mouseDown, and selector fades are advanced by calling
 * stepAnimation by hand, so lit values can be checked frame by frame. The selector tests cover
 * instant first selection, fading between options, index clamping, a multi-select mask that keeps
 * at least one bit set, clicks ignored under a disabled parent, and glow only for bright accents.
 * The transport test checks its play and stop icons under the hardware look.
 */
#include "UiTestHelpers.h"
#include "ui/Palette.h"
#include "ui/SegmentedSelector.h"
#include "ui/TransportButton.h"

namespace
{
void clickAt (juce::Component& component, float x)
{
    // Clicks at the component's vertical middle, so only x picks the option.
    const juce::Point<float> position (x, (float) component.getHeight() / 2.0f);
    const auto now = juce::Time::getCurrentTime();
    // Left button, pressure 1, click count 1, with the selector as both the event component and
    // the originator.
    const juce::MouseEvent event (juce::Desktop::getInstance().getMainMouseSource(), position,
                                  juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f,
                                  0.0f, &component, &component, now, position, now, 1, false);
    component.mouseDown (event);
}

int runAnimation (ui::SegmentedSelector& selector)
{
    int frames = 0;

    // The 100-frame cap ends a fade that never finishes instead of hanging the test.
    while (selector.isAnimating() && frames < 100)
    {
        if (! selector.stepAnimation())
            break;

        ++frames;
    }

    // Returns one more than the number of steps that reported progress.
    return frames + 1;
}
} // namespace

TEST (SegmentedSelector, FirstSelectionShowsAtOnceThenClicksFade)
{
    ui::SegmentedSelector selector ({ "1", "2", "4" }, ui::Palette::cyan);
    selector.setSize (120, 26);
    // With no selection made yet, option 0 is fully lit.
    EXPECT_EQ (selector.getLitValue (0), 1.0f);

    // A selection made in code before any click jumps at once, with no fade.
    selector.setSelectedIndex (2);
    EXPECT_EQ (selector.getLitValue (0), 0.0f);
    EXPECT_EQ (selector.getLitValue (2), 1.0f);
    EXPECT_FALSE (selector.isAnimating());

    std::vector<int> changes;
    selector.onChange = [&] (int value) { changes.push_back (value); };
    // x = 5 lies in the first of three 40-pixel cells, so option 0 is chosen and onChange receives
    // 0.
    clickAt (selector, 5.0f);
    EXPECT_EQ (changes, std::vector<int> { 0 });
    EXPECT_TRUE (selector.isAnimating());
    selector.stepAnimation();
    // After one step, option 0 has risen to 0.4 and option 2 has fallen to 0.6.
    EXPECT_NEAR (selector.getLitValue (0), 0.4f, 1e-6f);
    EXPECT_NEAR (selector.getLitValue (2), 0.6f, 1e-6f);
    // The manual step plus runAnimation's count must come to 10 frames for the whole fade.
    EXPECT_EQ (runAnimation (selector) + 1, 10);
    EXPECT_EQ (selector.getLitValue (0), 1.0f);
    EXPECT_EQ (selector.getLitValue (2), 0.0f);

    clickAt (selector, 2.0f);
    EXPECT_EQ (changes.size(), 1u) << "clicking the chosen option changes nothing";
}

TEST (SegmentedSelector, ClampsIndicesAndClicks)
{
    ui::SegmentedSelector selector ({ "1", "2", "3", "4", "5", "6", "7", "8" }, ui::Palette::text);
    selector.setSize (160, 26);
    // Out-of-range indices clamp to 0 through 7.
    selector.setSelectedIndex (9);
    EXPECT_EQ (selector.getSelectedIndex(), 7);
    selector.setSelectedIndex (-3);
    EXPECT_EQ (selector.getSelectedIndex(), 0);

    // x = 159.5 sits in the last half pixel of the 160-pixel width.
    clickAt (selector, 159.5f);
    EXPECT_EQ (selector.getSelectedIndex(), 7) << "the right margin maps to the last option";
}

TEST (SegmentedSelector, MultiSelectNeverEmpties)
{
    ui::SegmentedSelector selector ({ "2", "3", "4" }, ui::Palette::text);
    selector.setSize (90, 26);
    selector.setMultiSelect();
    std::vector<int> changes;
    selector.onChange = [&] (int value) { changes.push_back (value); };

    // Bit i of the mask is option i. x = 45 is the middle of three 30-pixel cells, so option 1 is
    // clicked. As the only set bit, it stays set and no change is reported.
    selector.setSelectedMask (0b010);
    clickAt (selector, 45.0f);
    EXPECT_EQ (selector.getSelectedMask(), 0b010);
    EXPECT_TRUE (changes.empty());

    selector.setSelectedMask (0b011);
    clickAt (selector, 45.0f);
    // With two bits set, clicking option 1 clears it. onChange receives the clicked index, not the
    // mask.
    EXPECT_EQ (selector.getSelectedMask(), 0b001);
    EXPECT_EQ (changes, std::vector<int> { 1 });
}

TEST (SegmentedSelector, DisabledIgnoresClicks)
{
    juce::Component parent;
    ui::SegmentedSelector selector ({ "1", "2", "4" }, ui::Palette::cyan);
    parent.addAndMakeVisible (selector);
    selector.setSize (120, 26);
    selector.setSelectedIndex (0);
    int changes = 0;
    selector.onChange = [&] (int) { ++changes; };

    // Disabling the parent also makes the child report itself disabled, so the click must be
    // dropped.
    parent.setEnabled (false);
    clickAt (selector, 100.0f);
    EXPECT_EQ (selector.getSelectedIndex(), 0);
    EXPECT_EQ (changes, 0);
}

TEST (SegmentedSelector, LitCellsGlowOnlyForBrightAccents)
{
    for (const auto& [accent, glows] :
         { std::pair { ui::Palette::text, true }, std::pair { juce::Colour (0xFF202030), false } })
    {
        ui::SegmentedSelector selector ({ "a", "b" }, accent);
        selector.setSize (100, 40);
        selector.setSelectedIndex (0);
        const auto image = uitest::snapshot (selector);
        // Inside the well between the cell's edge and the well's: glow or plain well.
        const auto gap = image.getPixelAt (25, 1);
        const auto unlitGap = image.getPixelAt (75, 1);
        EXPECT_EQ (gap.getBrightness() > unlitGap.getBrightness() + 0.02f, glows);
    }
}

// Gives the transport test its own suite name while reusing the hardware look fixture.
class TransportButtonTest : public uitest::HardwareLookTest
{
};

TEST_F (TransportButtonTest, ShowsPlayOrStop)
{
    ui::TransportButton button ("transport");
    button.setSize (76, 28);
    auto paint = [&] (bool highlighted)
    {
        // Calls paintButton directly with the chosen highlight flag, never down.
        return uitest::render (
            76, 28, [&] (juce::Graphics& g) { button.paintButton (g, highlighted, false); });
    };
    const auto ink = ui::Palette::green.brighter (0.45f);

    const auto stopped = paint (false);
    // (12, 14) falls inside the play triangle. (19, 10) is where the stop square's corner would
    // be, so it must not carry the icon colour.
    EXPECT_LT (uitest::colourDistance (stopped.getPixelAt (12, 14), ink), 8) << "triangle";
    EXPECT_GT (uitest::colourDistance (stopped.getPixelAt (19, 10), ink), 40) << "no square corner";

    const auto hovered = paint (true);
    // Hovering washes the face green at (40, 3).
    EXPECT_GT (hovered.getPixelAt (40, 3).getGreen(), stopped.getPixelAt (40, 3).getGreen())
        << "green wash";

    button.setToggleState (true, juce::dontSendNotification);
    const auto playing = paint (false);
    // When toggled on, the square appears in dark ink on a lit green face.
    EXPECT_LT (uitest::colourDistance (playing.getPixelAt (19, 10), juce::Colour (0xFF07120D)), 20)
        << "square";
    EXPECT_GT (playing.getPixelAt (40, 3).getGreen(), 150) << "lit face";
}
