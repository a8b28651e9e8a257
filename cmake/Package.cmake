# The Debian package, made by CPack from what cmake --install puts under the prefix /usr
# (scripts/package). The dependencies come from dpkg-shlibdeps; the machine settings in /etc are
# a conffile.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kolaju)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Kolaju developers")
set(CPACK_PACKAGE_CONTACT "The Kolaju developers <kolaju@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "photo stickers, cards and calendars from templates")
set(CPACK_PACKAGE_DESCRIPTION "\
Kolaju makes photo stickers, greeting cards, calendars, divided photo prints
and labels from templates: pictures are put into the template's places,
adjusted, framed and cut out with masks, and text, clip art and calendars
with the holidays of several countries are added. The sheet is printed
through CUPS or reserved as a print order on a camera floppy.

The suite also works with the QPX-R70 and QPX-R80 colour video printers on
the parallel port: qpxcap imports the video frame the printer has memorised,
qpxframe replaces the frames stored inside it, and qpxsim emulates such a
printer.")

# Installed as if to /usr, so that the machine settings land in /etc and name /usr/share/kolaju.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS usr/${KOLAJU_INSTALL_LIBDIR})
# Qt draws the Japanese texts with these faces; the platform plugins beyond X11 come with
# qt6-qpa-plugins; TIFF photos are read through qt6-image-formats-plugins.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic, fonts-ipafont-mincho, fonts-dejavu-core, qt6-qpa-plugins, qt6-image-formats-plugins")

set(kolaju_conffiles ${PROJECT_BINARY_DIR}/packaging/debian/conffiles)
file(WRITE ${kolaju_conffiles} "/etc/kolaju/machine.reg\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${kolaju_conffiles})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageWithoutLdconfig.cmake)

include(CPack)
