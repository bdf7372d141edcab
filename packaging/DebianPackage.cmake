# The Debian package, made by CPack from the install rules (scripts/make-deb runs it). Shared
# library dependencies are computed by dpkg-shlibdeps; what the programs load at run time is
# declared here.

set(RORA_PACKAGE_MAINTAINER "The Reelscribe-Rora developers <developers@reelscribe-rora.example>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME reelscribe-rora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Reelscribe-Rora developers")
set(CPACK_PACKAGE_CONTACT "${RORA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${RORA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://reelscribe-rora.example/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds its window system plugin at run time; the pin interface's library is loaded with dlopen
# and the program runs without it; Japanese fonts make the windows readable. The session library
# needs Qt's SQLite driver (a plugin, which shlibdeps cannot see); a shared library on a
# PostgreSQL server needs the PostgreSQL driver.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6sql6-sqlite")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libftdi1-2, fonts-noto-cjk, libqt6sql6-psql")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/debian/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "data counter for pachislot machines")
# The synopsis comes from the summary above; this is the extended description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Reelscribe-Rora counts what a pachislot (Japanese slot) machine does while it
is played. A small USB interface (FTDI FT245RL) wired to the machine's output
lines lets the program see every game, every coin and every bonus as it
happens.

It shows games since the last bonus, bonus counts and probabilities, the coin
difference and bonus chains in a main window laid out freely, logs every game
and bonus, saves whole sessions and backs them up while the machine is played.
A simulated machine lets it be tried without hardware; reelscribe-rora-cli
does the same counting from the command line.")

include(CPack)
