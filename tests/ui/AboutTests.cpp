/*
 * Checks the About screen in three ways: the exact line layout of ui::aboutText, and the size and
 * layout of ui::AboutComponent drawn to an image. It also checks that ui::showAboutDialog opens a
 * modal, non-resizable window that Escape closes. The rendering checks locate the logo by its
 * bright pixels and compare colours along the rule below it.
 */
#include "UiTestHelpers.h"
#include "ui/AboutComponent.h"
#include "ui/AboutDialog.h"
#include "ui/AboutText.h"

namespace
{
// Empty fixture so these tests run under HardwareLookTest's setup.
class AboutTest : public uitest::HardwareLookTest
{
};
} // namespace

TEST (AboutText, HasItsThirtyThreeLines)
{
    const auto lines = juce::StringArray::fromLines (ui::aboutText());
    ASSERT_EQ (lines.size(), 33);
    EXPECT_EQ (lines[0], "Dorvan Chord Randomizer, version 0.5.0");
    EXPECT_EQ (lines[10], " CHORDS decides what the dice can roll.");
    EXPECT_EQ (lines[11], " LOOP decides how it sounds.");
    EXPECT_EQ (lines[24], "GET IN TOUCH");
    EXPECT_TRUE (lines[26].startsWith ("I'll be happy to hear your feedback, ideas and music!"));
    EXPECT_TRUE (lines[26].contains ("https://github.com/quillmoss/Dorvan"));
    EXPECT_TRUE (lines[30].contains (
        "Built with JUCE. The piano is the Salamander Grand Piano V3 by Alexander Holm (CC BY "
        "3.0). Check for updates from the top-right menu."));

    // Listed as 1-based line numbers, hence the line - 1 index.
    for (int line : { 2, 4, 7, 9, 15, 17, 20, 22, 24, 26, 28, 30, 32 })
        EXPECT_TRUE (lines[line - 1].isEmpty()) << "line " << line;
}

TEST_F (AboutTest, LaysOutLogoRuleAndText)
{
    ui::AboutComponent about (17.5f);
    EXPECT_EQ (about.getWidth(), 720);
    EXPECT_EQ (about.getHeight(), 700);
    // The editor is inset 18 pixels left and right (18 + 684 + 18 = 720). It starts at 96, below
    // the logo and rule, and ends 10 pixels above the bottom.
    EXPECT_EQ (about.getTextEditor().getBounds(), juce::Rectangle<int> (18, 96, 684, 594));
    EXPECT_EQ (about.getTextEditor().getText(), ui::aboutText());
    EXPECT_TRUE (about.getTextEditor().isReadOnly());

    const auto image = uitest::snapshot (about);
    juce::Rectangle<int> logo;

    // Bounding box of every pixel brighter than 0.5 in the top 72 rows, the band above the rule.
    for (int y = 0; y < 72; ++y)
        for (int x = 0; x < 720; ++x)
            if (image.getPixelAt (x, y).getBrightness() > 0.5f)
                logo = logo.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1)
                                      : logo.getUnion ({ x, y, 1, 1 });

    // The 2113 x 512 wordmark fits 124 x 30 into the box (298, 16, 124, 48).
    EXPECT_FALSE (logo.isEmpty());
    EXPECT_TRUE (juce::Rectangle<int> (298, 16, 124, 48).contains (logo)) << logo.toString();
    // 360 is half of the 720 width, so the logo is centred horizontally.
    EXPECT_NEAR (logo.getCentreX(), 360, 3);
    EXPECT_NEAR (logo.getCentreY(), 40, 3);

    // The rule: violet on the left, cyan on the right, from x = 40 to w - 40 on row 74.
    EXPECT_GT (image.getPixelAt (45, 74).getRed(), image.getPixelAt (675, 74).getRed());
    EXPECT_LT (image.getPixelAt (45, 74).getGreen(), image.getPixelAt (675, 74).getGreen());
    // At x = 30 the rule has not begun, so row 74 matches the background row above. At x = 45 it
    // has, and the two rows differ clearly.
    EXPECT_LT (uitest::colourDistance (image.getPixelAt (30, 74), image.getPixelAt (30, 73)), 3);
    EXPECT_GT (uitest::colourDistance (image.getPixelAt (45, 74), image.getPixelAt (45, 73)), 20);
}

TEST_F (AboutTest, DialogOpensModalAndClosesOnEscape)
{
    // JUCE 7.0.5 dies of an X error opening a native window on an X server without a window
    // manager (a bare Xvfb), so this runs only where a desktop is promised.
    if (juce::SystemStats::getEnvironmentVariable ("DORVAN_WINDOW_TESTS", {}).isEmpty()
        || juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        GTEST_SKIP() << "set DORVAN_WINDOW_TESTS=1 on a desktop with a window manager";

    // The dialog is expected to join the desktop list at index before, which the lookup below
    // uses.
    const auto before = juce::Desktop::getInstance().getNumComponents();
    ui::showAboutDialog ("About Dorvan Chord Randomizer", 17.5f);
    ASSERT_EQ (juce::Desktop::getInstance().getNumComponents(), before + 1);

    auto* window =
        dynamic_cast<juce::DialogWindow*> (juce::Desktop::getInstance().getComponent (before));
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getName(), "About Dorvan Chord Randomizer");
    EXPECT_TRUE (window->isCurrentlyModal());
    EXPECT_FALSE (window->isResizable());
    auto* about = dynamic_cast<ui::AboutComponent*> (window->getContentComponent());
    ASSERT_NE (about, nullptr);
    EXPECT_EQ (about->getBounds().getWidth(), 720);
    EXPECT_EQ (about->getBounds().getHeight(), 700);

    // Escape goes straight to the window's key handler through the Component base, with no real
    // keyboard involved.
    static_cast<juce::Component*> (window)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    // Gives the message loop 200 ms so any close work posted by the key press runs before the
    // count is checked.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), before);
}
