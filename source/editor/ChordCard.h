#pragma once

#include "editor/ChordsEditor.h"
#include "processor/ChordsProcessor.h"

#include <array>
#include <functional>

/** One position of the series: the chord name (or the crossed-out eye in ear workout mode), the
    sounding glow and progress bar, the pin dot. Every member is written by the editor; the card
    only paints them and routes clicks to its three callbacks. Message thread only. */
class ChordsEditor::ChordCard : public juce::Component
{
public:
    ChordCard();
    ~ChordCard() override;

    /** Pin dot first, then the reveal area of a hidden card, then a jump. Drags and releases
        outside the card do nothing. */
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    /** The pin dot's clickable area in card pixels; the dot is drawn at its centre. */
    juce::Rectangle<float> getPinDotArea() const;

    /** The centred area that reveals a hidden name, sized from `nameHeight`. */
    juce::Rectangle<float> getNameBoxArea() const;

    /** True while sounding or about to change at the next chord change. */
    bool isActive() const noexcept { return isCurrent || isChanging; }

    /** Cyan while changing, violet otherwise. */
    juce::Colour getAccent() const;

    //==============================================================================
    using RevealFlags = std::array<bool, ChordsProcessor::maxSeriesLength>;
    using RevealNames = std::array<juce::String, ChordsProcessor::maxSeriesLength>;

    /** Copies the series, pins and ear-mode state into the cards and keeps the editor's reveal
        bookkeeping: while a queued change waits, the sounding card keeps the sounding chord and
        the others are marked when their chord will change. Shows the first N cards, hides the
        rest, repaints the visible ones. */
    static void updateCards (juce::OwnedArray<ChordCard>& cards, const ChordsProcessor& processor,
                             RevealFlags& revealed, RevealNames& revealedName);

    //==============================================================================
    juce::String chordName;

    /** Font height of the name in pixels; also sizes the eye and the reveal area. */
    float nameHeight = 40.0f;

    bool isCurrent = false;
    bool jumpEnabled = false;
    bool isChanging = false;
    bool isPinned = false;
    bool isHidden = false;

    /** Position within the sounding chord, 0..1; meaningful only while `isCurrent`. */
    float progress = 0.0f;

    std::function<void()> onJump;
    std::function<void()> onTogglePin;
    std::function<void()> onReveal;

private:
    void paintBody (juce::Graphics& g) const;
    void paintEye (juce::Graphics& g) const;
    void paintName (juce::Graphics& g) const;
    void paintProgress (juce::Graphics& g) const;
    void paintPinDot (juce::Graphics& g) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChordCard)
};
