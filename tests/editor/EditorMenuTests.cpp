/*
 * Checks the editor's pop-up menu: its items in order, the ear-mode item's tick and effect, and
 * its action after the editor is gone. itemsOf flattens a menu so tests can read text, ticks and
 * separators and call actions without showing it.
 */
#include "EditorTestHelpers.h"

namespace
{
std::vector<juce::PopupMenu::Item> itemsOf (const juce::PopupMenu& menu)
{
    std::vector<juce::PopupMenu::Item> items;
    // The iterator is not asked to search submenus, so only top-level items are collected.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        items.push_back (it.getItem());
    return items;
}
} // namespace

TEST (EditorMenu, ThreeActionsBetweenSeparators)
{
    EditorFixture f;
    const auto items = itemsOf (f.probe().createMenu());

    ASSERT_EQ (items.size(), 5u);
    EXPECT_EQ (items[0].text, "Check for Updates...");
    EXPECT_TRUE (items[1].isSeparator);
    EXPECT_EQ (items[2].text, "Toggle ear workout mode");
    EXPECT_TRUE (items[3].isSeparator);
    EXPECT_EQ (items[4].text, "About Dorvan Chord Randomizer...");
    for (size_t i : { 0u, 2u, 4u })
        EXPECT_TRUE (items[i].action != nullptr) << items[i].text;
}

TEST (EditorMenu, EarModeItemIsTickedAndClearsReveals)
{
    EditorFixture f;
    auto p = f.probe();

    EXPECT_FALSE (itemsOf (p.createMenu())[2].isTicked);

    // A new menu is built for each read, since the tick reflects ear mode at the time the menu is
    // created.
    itemsOf (p.createMenu())[2].action();
    EXPECT_TRUE (f.processor->earMode.load());
    EXPECT_TRUE (itemsOf (p.createMenu())[2].isTicked);

    p.card (0).onReveal();
    ASSERT_TRUE (p.revealed (0));
    itemsOf (p.createMenu())[2].action();
    EXPECT_FALSE (f.processor->earMode.load());
    EXPECT_FALSE (p.revealed (0));
}

// The action is copied out and the editor destroyed; calling it afterwards must leave ear mode off
// rather than reach a deleted editor.
TEST (EditorMenu, EarModeActionOutlivingTheEditorDoesNothing)
{
    EditorFixture f;
    const auto action = itemsOf (f.probe().createMenu())[2].action;
    f.editor.reset();

    action();
    EXPECT_FALSE (f.processor->earMode.load());
}
