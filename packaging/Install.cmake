# Install rules, included at the end of the top-level CMakeLists.txt.
#
# The app goes on the PATH as dorvan-chord-randomizer with a desktop entry and an icon under
# <prefix>/share. A prefix inside the user's home (e.g. ~/.local) is a user install: the plug-in
# bundles then go to ~/.vst3 and ~/.lv2; any other prefix is a system install with the bundles in
# <prefix>/lib/vst3 and <prefix>/lib/lv2. Both are where Linux hosts look.

install (PROGRAMS "$<TARGET_FILE:DorvanChords_Standalone>"
    DESTINATION bin
    RENAME dorvan-chord-randomizer)

if (TARGET dorvan-render)
    install (TARGETS dorvan-render RUNTIME DESTINATION bin)
endif()

install (FILES "${CMAKE_CURRENT_LIST_DIR}/dorvan-chord-randomizer.desktop"
    DESTINATION share/applications)
install (FILES "${CMAKE_CURRENT_LIST_DIR}/dorvan-chord-randomizer.svg"
    DESTINATION share/icons/hicolor/scalable/apps)
install (FILES "${CMAKE_CURRENT_LIST_DIR}/dorvan-chord-randomizer.png"
    DESTINATION share/icons/hicolor/256x256/apps)

if (DORVAN_BUILD_PLUGINS)
    # The destination depends on the prefix given to `cmake --install`, so it is chosen then.
    install (CODE "set (DORVAN_PLUGIN_BUNDLES
        \"$<GENEX_EVAL:$<TARGET_PROPERTY:DorvanChords_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>\" vst3
        \"$<GENEX_EVAL:$<TARGET_PROPERTY:DorvanChords_LV2,JUCE_PLUGIN_ARTEFACT_FILE>>\" lv2)")
    install (SCRIPT "${CMAKE_CURRENT_LIST_DIR}/InstallPlugins.cmake")
endif()
