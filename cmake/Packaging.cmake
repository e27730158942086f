# cpack -G DEB (in the build folder) makes two Debian packages of the parts
# cmake/Install.cmake installs:
#   kestrel             the programs and Kestrel's files; the libraries they
#                       link found by dpkg-shlibdeps, what they load at run
#                       time named;
#   libpagewright-dev   the static libraries, headers, CMake package and
#                       pagewright.pc, depending on the development packages
#                       of what they link.
set(CPACK_PACKAGE_NAME kestrel)
set(CPACK_PACKAGE_VENDOR "Kestrel")
set(CPACK_PACKAGE_CONTACT "Kestrel developers <kestrel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Loan amortization calculator with a banded report engine")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_COMPONENTS_ALL Programs Development)
# The build keeps debug information; the packages do not (see the stripping
# of the static libraries in cmake/Install.cmake).
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)

set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME kestrel)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SHLIBDEPS ON)
# Loaded as plugins, so dpkg-shlibdeps cannot see them: SQLite data sources
# and the fonts every page measures its texts with.
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_DEPENDS "libqt6sql6-sqlite, fonts-liberation")
set(CPACK_COMPONENT_PROGRAMS_DESCRIPTION
    "Kestrel computes loan amortization schedules and prints them through Pagewright, its banded report engine; the pagewright program renders, checks and converts report templates.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libpagewright-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
    "qt6-base-dev (>= 6.4), libqt6sql6-sqlite, libxlsxwriter-dev, libcups2-dev, pkg-config")
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
    "Pagewright, the banded report engine, as static libraries for programs that embed it: find_package(Pagewright COMPONENTS Core Widgets) or pkg-config pagewright.")

include(CPack)
