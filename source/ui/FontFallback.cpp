/*
 * Answers whether the embedded typeface can draw a string. On first use it loads the embedded font
 * bytes into FreeType once, then looks up the glyph index of each non-whitespace character.
 * fontForText uses that answer to choose between the default font and the DejaVu Sans family.
 */
#include "ui/FontFallback.h"

#include "UiData.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>

namespace ui
{
namespace
{
/** The embedded face opened once with FreeType, only to ask which characters it maps. */
class EmbeddedFace
{
public:
    EmbeddedFace()
    {
        if (FT_Init_FreeType (&library) != 0)
            return;

        if (FT_New_Memory_Face (library,
                                reinterpret_cast<const FT_Byte*> (UiData::SpaceGroteskMedium_ttf),
                                (FT_Long) UiData::SpaceGroteskMedium_ttfSize, 0, &face)
            != 0)
            face = nullptr;
    }

    ~EmbeddedFace()
    {
        if (face != nullptr)
            FT_Done_Face (face);

        if (library != nullptr)
            FT_Done_FreeType (library);
    }

    bool covers (const juce::String& text)
    {
        // The lock serialises every lookup on the single shared FreeType face.
        const std::lock_guard<std::mutex> lock (mutex);

        // A null face means FreeType could not load the font. The check then answers true, so
        // callers keep the default font.
        if (face == nullptr)
            return true;

        for (auto c = text.getCharPointer(); ! c.isEmpty();)
        {
            const auto character = c.getAndAdvance();

            // Glyph index 0 means the face has no glyph for that character, so the scan returns
            // false at the first such character. Whitespace is never checked.
            if (! juce::CharacterFunctions::isWhitespace (character)
                && FT_Get_Char_Index (face, (FT_ULong) character) == 0)
                return false;
        }

        return true;
    }

private:
    std::mutex mutex;
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    JUCE_DECLARE_NON_COPYABLE (EmbeddedFace)
};
} // namespace

bool embeddedFontCovers (const juce::String& text)
{
    // A function-local static, built on the first call; later calls reuse the same face.
    static EmbeddedFace face;
    return face.covers (text);
}

juce::Font fontForText (const juce::String& text, float height)
{
    if (embeddedFontCovers (text))
        return juce::Font (height);

    return juce::Font ("DejaVu Sans", height, juce::Font::plain);
}
} // namespace ui
