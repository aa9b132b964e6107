#pragma once

#include "ui/FrameAnimator.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace ui
{
/** A row of push-buttons sunk in one well, one per option: one lit option, or in multi-choice
    mode a never-empty set. Changes fade over 10 frames of 16 ms; the first selection the owner
    makes is shown at once. Message thread only. */
class SegmentedSelector : public juce::Component
{
public:
    /** labels: the option texts (at least one); accent: the colour of lit options. */
    SegmentedSelector (const juce::StringArray& labels, juce::Colour accent);
    ~SegmentedSelector() override;

    /** Chooses option index (clamped to the options); does not call onChange. */
    void setSelectedIndex (int index);

    /** Chooses the options whose bits are set (multi-choice mode); does not call onChange. */
    void setSelectedMask (int mask);

    /** Switches to multi-choice mode, driven by the selected mask. */
    void setMultiSelect();

    int getSelectedIndex() const noexcept { return selectedIndex; }
    int getSelectedMask() const noexcept { return selectedMask; }
    bool isMultiSelect() const noexcept { return multiSelect; }
    int getNumOptions() const noexcept { return labels.size(); }

    /** Displayed lit amount (0..1) of option index. */
    float getLitValue (int index) const;

    /** True while some option is still fading. */
    bool isAnimating() const { return animator.isTimerRunning(); }

    /** Called after a click changed the selection: the new index, or the new mask in
        multi-choice mode. */
    std::function<void (int)> onChange;

    /** One animation frame. @returns true while some option is still moving */
    bool stepAnimation();

    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

private:
    bool isTargeted (int index) const;
    void updateDisplay();
    void startAnimation();

    juce::StringArray labels;
    juce::Colour accent;
    int selectedIndex = 0;
    int selectedMask = 1;
    bool multiSelect = false;
    bool synced = false;
    std::vector<float> litValues;
    FrameAnimator animator;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SegmentedSelector)
};
} // namespace ui
