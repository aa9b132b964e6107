/*
 * Builds one component that holds every widget of the ui toolkit and calls every painter on a
 * single 1180 x 760 plate. The test renders it, checks that a few points across the plate are
 * opaque, and can write the image to the PNG path named by DORVAN_GALLERY_PNG. The constructor
 * fixes every widget's state so the picture repeats each run. paintAll draws in layers: plate,
 * panels, glows, child widgets, loose painters, then the About screen. The About component is a
 * child but is skipped in the child loop and drawn last under a 0.72 scale.
 */
#include "UiTestHelpers.h"
#include "ui/AboutComponent.h"
#include "ui/AnimatedButton.h"
#include "ui/AnimatedToggle.h"
#include "ui/Painters.h"
#include "ui/SegmentedSelector.h"
#include "ui/TransportButton.h"

namespace
{
// Every widget and painter of the toolkit on one plate. Set DORVAN_GALLERY_PNG to a path to
// keep the picture (docs/widget-gallery.png is made that way).
class Gallery : public juce::Component
{
public:
    Gallery()
    {
        // Sets the lit amount and font size properties directly on a plain TextButton, which has
        // no animation of its own to set them.
        roll.getProperties().set (ui::litAmtProperty, 1.0);
        roll.getProperties().set (ui::fontSizeProperty, 19.0);
        autoButton.setToggleState (true, juce::dontSendNotification);
        autoButton.setColour (juce::TextButton::buttonOnColourId, ui::Palette::cyan);
        freeze.setToggleState (false, juce::dontSendNotification);
        playing.setToggleState (true, juce::dontSendNotification);
        smooth.setToggleState (true, juce::dontSendNotification);
        bass.setToggleState (false, juce::dontSendNotification);
        // Item ids start at 1, so id 2 below selects minor.
        key.addItemList ({ "C", "G", "D" }, 1);
        key.setSelectedId (1, juce::dontSendNotification);
        scale.addItemList ({ "major", "minor" }, 1);
        scale.setSelectedId (2, juce::dontSendNotification);

        count.setSelectedIndex (3);
        chordType.setSelectedIndex (1);
        octaves.setMultiSelect();
        // Mask 0b101 selects the first and third segments, the octaves labelled 2 and 4.
        octaves.setSelectedMask (0b101);
        loops.setSelectedIndex (1);

        bpm.setName ("bpm");
        bpm.setRange (30.0, 300.0, 1.0);
        bpm.setTextValueSuffix (" BPM");
        bpm.setValue (120.0);
        track.setRange (0.0, 1.0);
        track.setValue (0.6);
        level.setRange (-60.0, 6.0);
        level.setValue (-6.0);
        level.setColour (juce::Slider::rotarySliderFillColourId, ui::Palette::emerald);
        pan.setRange (-12.0, 12.0);
        pan.setValue (5.0);
        pan.setColour (juce::Slider::rotarySliderFillColourId, ui::Palette::cyan);

        place (roll, 40, 60, 124, 52);
        place (panic, 180, 70, 62, 28);
        place (autoButton, 260, 70, 80, 32);
        place (freeze, 360, 70, 70, 28);
        place (stopped, 40, 140, 76, 28);
        place (playing, 130, 140, 76, 28);
        place (smooth, 230, 140, 150, 28);
        place (bass, 230, 172, 170, 28);
        place (key, 400, 140, 60, 26);
        place (scale, 470, 140, 80, 26);
        place (count, 40, 280, 272, 26);
        place (chordType, 330, 280, 220, 26);
        place (octaves, 40, 340, 104, 26);
        place (loops, 160, 340, 124, 26);
        place (bpm, 600, 60, 102, 32);
        place (track, 720, 60, 160, 32);
        place (level, 600, 120, 58, 58);
        place (pan, 680, 120, 58, 58);
        // The About screen is placed full size at the origin. paintAll draws it itself at 0.72
        // scale, 518 x 504 from (600, 240), which fits inside the plate.
        place (about, 0, 0, 720, 700);
    }

    juce::Image render()
    {
        // Draws into a fresh 1180 x 760 image; the component is never put on screen.
        return uitest::render (1180, 760, [this] (juce::Graphics& g) { paintAll (g); });
    }

private:
    void place (juce::Component& child, int x, int y, int w, int h)
    {
        // Adding the child is what puts it in the getChildren loop of paintAll.
        addAndMakeVisible (child);
        child.setBounds (x, y, w, h);
    }

    void paintAll (juce::Graphics& g)
    {
        ui::drawChassisPlate (g, { 0.0f, 0.0f, 1180.0f, 760.0f }, 16.0f, false);
        ui::drawPanel (g, { 20, 20, 560, 200 }, "BUTTONS", juce::Colours::transparentBlack, 1.0f);
        ui::drawPanel (g, { 20, 240, 560, 150 }, "SELECTORS", ui::Palette::cyan, 1.0f);
        ui::drawPanel (g, { 590, 20, 570, 200 }, "DIALS", ui::Palette::violet, 0.6f);
        ui::drawPanel (g, { 20, 410, 560, 330 }, "MONITOR", juce::Colours::transparentBlack, 1.0f);

        // Glows go down before the children so they sit under the widgets.
        ui::drawComponentGlow (g, roll, ui::Palette::cyan, 1.0f, 4.0f);
        ui::drawComponentGlow (g, autoButton, ui::Palette::cyan, 1.0f, 4.0f);
        ui::drawComponentGlow (g, playing, ui::Palette::green, 1.0f, 4.0f);

        // Each child is painted at its own position by moving the origin, in the order it was
        // placed.
        for (auto* child : getChildren())
        {
            if (child == &about)
                continue;

            // Restores the origin after each child so the offsets do not accumulate.
            const juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (child->getPosition());
            child->paintEntireComponent (g, true);
        }

        ui::drawKnob (g, { 760.0f, 120.0f, 58.0f, 58.0f }, 0.0f, ui::Palette::amber, false);
        // Four LEDs at lit 0, 1/3, 2/3 and 1, alternating green and cyan.
        for (int i = 0; i < 4; ++i)
            ui::drawLed (g, { 860.0f + 24.0f * (float) i, 150.0f }, (float) i / 3.0f,
                         i % 2 == 0 ? ui::Palette::green : ui::Palette::cyan, 10.0f);
        // One screw with an upright slot at 90 degrees and one with a flat slot at 0.
        ui::drawScrew (g, { 980.0f, 150.0f }, 90.0f, 14.0f);
        ui::drawScrew (g, { 1010.0f, 150.0f }, 0.0f, 14.0f);
        ui::drawChassisPlate (g, { 1040.0f, 120.0f, 100.0f, 60.0f }, 10.0f, true);

        g.setFont (juce::Font (14.0f).boldened());
        ui::drawGlowText (g, "SWITCHING", { 900, 60, 140, 30 }, juce::Justification::centredLeft,
                          ui::Palette::cyan, 4);
        ui::drawShadowedText (g, "Chord Randomizer", { 40, 200, 200, 18 },
                              juce::Justification::centredLeft, juce::Colour (0xFF9297A8));

        ui::drawKeyboard (
            g, { 40.0f, 450.0f, 520.0f, 90.0f },
            [] (int note) {
                return note == 48 || note == 55 || note == 60 || note == 63 || note == 70 ? 1.0f
                                                                                          : 0.0f;
            },
            ui::Palette::violet);
        // A second keyboard with nothing lit, shown beside the lit one.
        ui::drawKeyboard (
            g, { 40.0f, 560.0f, 520.0f, 90.0f }, [] (int) { return 0.0f; }, ui::Palette::violet);
        ui::drawRecessedWell (g, { 40.0f, 670.0f, 520.0f, 50.0f }, 8.0f);
        ui::drawScanlines (g, { 40.0f, 670.0f, 520.0f, 50.0f });

        // The save state undoes the origin and scale when paintAll returns.
        const juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (600, 240);
        g.addTransform (juce::AffineTransform::scale (0.72f));
        about.paintEntireComponent (g, true);
    }

    juce::TextButton roll { "Roll" }, panic { "Panic" };
    ui::AnimatedButton autoButton { "Auto" }, freeze { "Freeze" };
    // Both transport buttons share a name and differ only in toggle state.
    ui::TransportButton stopped { "transport" }, playing { "transport" };
    ui::AnimatedToggle smooth { "Smooth" }, bass { "Add bass note" };
    juce::ComboBox key, scale;
    // Each selector takes its segment labels and an accent colour.
    ui::SegmentedSelector count { { "1", "2", "3", "4", "5", "6", "7", "8" }, ui::Palette::text };
    ui::SegmentedSelector chordType { { "triads", "7ths", "9ths" }, ui::Palette::text };
    ui::SegmentedSelector octaves { { "2", "3", "4" }, ui::Palette::text };
    ui::SegmentedSelector loops { { "1", "2", "4" }, ui::Palette::cyan };
    juce::Slider bpm { juce::Slider::LinearHorizontal, juce::Slider::NoTextBox };
    juce::Slider track { juce::Slider::LinearHorizontal, juce::Slider::NoTextBox };
    juce::Slider level { juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox };
    juce::Slider pan { juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox };
    ui::AboutComponent about { 17.5f };
};

class GalleryTest : public uitest::HardwareLookTest
{
};
} // namespace

TEST_F (GalleryTest, RendersEveryWidgetAndPainter)
{
    Gallery gallery;
    const auto image = gallery.render();

    // The four points lie on the Roll button, the monitor panel, the BPM slider and the scaled
    // About screen, and each must be fully opaque.
    for (const auto& point : { juce::Point<int> (100, 86), juce::Point<int> (300, 450),
                               juce::Point<int> (640, 76), juce::Point<int> (800, 400) })
        EXPECT_EQ (image.getPixelAt (point.x, point.y).getAlpha(), 255) << point.toString();

    const auto path = juce::SystemStats::getEnvironmentVariable ("DORVAN_GALLERY_PNG", {});

    if (path.isNotEmpty())
    {
        juce::File file (path);
        // JUCE's FileOutputStream writes at the end of an existing file, so the old picture is
        // removed first.
        file.deleteFile();
        juce::FileOutputStream stream (file);
        ASSERT_TRUE (stream.openedOk());
        // The test fails if the file cannot be opened or the PNG cannot be written.
        EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, stream));
    }
}
