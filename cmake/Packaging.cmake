# A Debian package of the installed game: `cpack -G DEB` in the build
# directory (or tools/package.sh) writes tavlio_<version>-1_<arch>.deb.
# Its dependencies are computed from the executable by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavlio)
set(CPACK_PACKAGE_VENDOR "The Tavlio team")
set(CPACK_PACKAGE_CONTACT "The Tavlio team <hej@tavlio.dk>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "jigsaw puzzles with sights from all over the Danish Realm")
set(CPACK_PACKAGE_DESCRIPTION
"Tavlio is a jigsaw-puzzle game. Pick one of 50 places on a painted map of
Denmark, Greenland and the Faroe Islands, choose 12, 24, 48, 96 or 150
pieces and put the picture together with the mouse. The five best times of
every place and piece count are kept, Pibo the penguin cheers you on, and
the game speaks 32 languages. Every picture is built into the program;
music and sound effects are made while it runs.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tavlio.dk/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
