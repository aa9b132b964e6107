# Runs at install time: copies each plug-in bundle of DORVAN_PLUGIN_BUNDLES (pairs of bundle path
# and format folder name) to ~/.<format> for a prefix inside the user's home, else to
# <prefix>/lib/<format>.

file (TO_CMAKE_PATH "$ENV{HOME}" home)
string (FIND "${CMAKE_INSTALL_PREFIX}/" "${home}/" homePosition)

while (DORVAN_PLUGIN_BUNDLES)
    list (POP_FRONT DORVAN_PLUGIN_BUNDLES bundle format)

    if (home AND homePosition EQUAL 0)
        set (destination "${home}/.${format}")
    else()
        set (destination "${CMAKE_INSTALL_PREFIX}/lib/${format}")
    endif()

    file (INSTALL "${bundle}" DESTINATION "$ENV{DESTDIR}${destination}" USE_SOURCE_PERMISSIONS)
endwhile()
