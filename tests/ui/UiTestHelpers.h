/*
 * Test helpers for drawing into offscreen images and comparing pixels: render paints a callback
 * into a fresh transparent image, snapshot sends a whole component through it, and sameImages,
 * isBlank and colourDistance inspect the results. HardwareLookTest installs the hardware look for
 * each test and removes it afterwards.
 */
#pragma once

#include "ui/HardwareLookAndFeel.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace uitest
{
/** Installs the hardware look as the default, so fonts resolve to the embedded typeface. */
class HardwareLookTest : public testing::Test
{
protected:
    void SetUp() override
    {
        juce::LookAndFeel::setDefaultLookAndFeel (&ui::getHardwareLookAndFeel());
    }
    // Resetting to nullptr stops the global default from pointing at the hardware look once the
    // test ends.
    void TearDown() override { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }
};

/** A transparent ARGB image of w x h with paint applied to it. */
inline juce::Image render (int w, int h, const std::function<void (juce::Graphics&)>& paint)
{
    // The cleared, software-backed image starts fully transparent, so any alpha a check finds came
    // from paint.
    juce::Image image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    paint (g);
    return image;
}

inline juce::Image snapshot (juce::Component& component)
{
    return render (component.getWidth(), component.getHeight(),
                   [&] (juce::Graphics& g) { component.paintEntireComponent (g, true); });
}

inline bool sameImages (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    // Once the bounds match, both images are read at the same coordinates; two empty images
    // compare equal.
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

inline bool isBlank (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return false;

    return true;
}

/** Largest channel difference between two colours, 0..255. */
inline int colourDistance (juce::Colour a, juce::Colour b)
{
    // Example: (10,20,30,255) against (12,25,30,250) gives 5, the larger of the green and alpha
    // gaps.
    return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                       std::abs (a.getBlue() - b.getBlue()),
                       std::abs (a.getAlpha() - b.getAlpha()));
}
} // namespace uitest
