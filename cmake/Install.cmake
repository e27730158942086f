# What `cmake --install` puts where, in two parts that are also the two
# Debian packages (cmake/Packaging.cmake):
#   Programs     kestrel and pagewright, Kestrel's CONFIG.INI and
#                Amortization.rtm in share/kestrel, its desktop entry and icon;
#   Development  the layers as static libraries in lib/pagewright, their
#                headers in include/pagewright, the CMake package Pagewright
#                (components Core and Widgets) and pagewright.pc for Core.
include(CMakePackageConfigHelpers)

set(PW_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/pagewright)
set(PW_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Pagewright)
# Kestrel's files, found from the program's own folder (app/ProgramFiles.cpp).
set(PW_INSTALL_KESTREL_DATADIR ${CMAKE_INSTALL_DATADIR}/kestrel)

# Core renders without a window system, so it is every headless layer and
# nothing else; Widgets adds the windows on top of it.
set(PW_CORE_LAYERS ${PW_HEADLESS_LAYERS})
set(PW_WIDGETS_LAYERS printing preview autosearch wizards designer embedwindows)

add_library(pw_core INTERFACE)
target_link_libraries(pw_core INTERFACE pw_embed)
add_library(pw_widgets INTERFACE)
target_link_libraries(pw_widgets INTERFACE pw_core pw_embedwindows)
# The headers use C++20; a program including them is compiled as such.
foreach(part core widgets)
  target_compile_features(pw_${part} INTERFACE cxx_std_20)
endforeach()
set_target_properties(pw_core PROPERTIES EXPORT_NAME Core)
set_target_properties(pw_widgets PROPERTIES EXPORT_NAME Widgets)

# pw_install_part(<export set> <interface target> <layer>...): the layers'
# libraries and headers, and the part's targets in their own export set, so
# that a program asking for Core alone never needs the window libraries.
function(pw_install_part export part)
  set(targets ${part})
  foreach(layer IN LISTS ARGN)
    list(APPEND targets pw_${layer})
    get_target_property(folder pw_${layer} SOURCE_DIR)
    file(GLOB headers ${folder}/*.h)
    install(FILES ${headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/pagewright COMPONENT Development)
  endforeach()
  install(TARGETS ${targets} EXPORT ${export} ARCHIVE DESTINATION ${PW_INSTALL_LIBDIR} COMPONENT Development)
  install(EXPORT ${export} NAMESPACE Pagewright:: DESTINATION ${PW_INSTALL_CMAKEDIR} COMPONENT Development)
endfunction()

pw_install_part(PagewrightCoreTargets pw_core ${PW_CORE_LAYERS})
pw_install_part(PagewrightWidgetsTargets pw_widgets ${PW_WIDGETS_LAYERS})

# A stripped install (cmake --install --strip, the Debian packages) leaves
# static libraries alone, yet their debug information is most of their half
# gigabyte: it goes, their symbols stay, so they still link.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    file(GLOB archives \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${PW_INSTALL_LIBDIR}/*.a\")
    foreach(archive IN LISTS archives)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug \"\${archive}\" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()" COMPONENT Development)

configure_package_config_file(cmake/PagewrightConfig.cmake.in ${CMAKE_BINARY_DIR}/PagewrightConfig.cmake
                              INSTALL_DESTINATION ${PW_INSTALL_CMAKEDIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/PagewrightConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/PagewrightConfig.cmake ${CMAKE_BINARY_DIR}/PagewrightConfigVersion.cmake
        DESTINATION ${PW_INSTALL_CMAKEDIR} COMPONENT Development)

# pagewright.pc: Core, libraries from the top layer down, as a static link
# needs them. Its prefix is found from the file's own place, so the tree can
# be moved (a package's /usr, a test's temporary folder).
set(top_down ${PW_CORE_LAYERS})
list(REVERSE top_down)
list(TRANSFORM top_down PREPEND -lpw_)
list(JOIN top_down " " PW_PC_LIBS)
file(RELATIVE_PATH PW_PC_PREFIX_FROM_PCDIR /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" PW_PC_PREFIX_FROM_PCDIR "${PW_PC_PREFIX_FROM_PCDIR}")
configure_file(cmake/pagewright.pc.in ${CMAKE_BINARY_DIR}/pagewright.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/pagewright.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
        COMPONENT Development)

install(TARGETS kestrel pagewright RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Programs)
install(FILES app/CONFIG.INI app/Amortization.rtm DESTINATION ${PW_INSTALL_KESTREL_DATADIR} COMPONENT Programs)
install(FILES packaging/kestrel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT Programs)
install(FILES packaging/kestrel.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        COMPONENT Programs)

include(cmake/Packaging.cmake)

# Programs built against a sanitized build would need its runtime too; the
# installed libraries are checked in the plain build only.
if(NOT PW_SANITIZE AND NOT PW_BUILD_FUZZERS)
  add_test(NAME package_examples
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                   -DWORK=${CMAKE_BINARY_DIR}/package-check -DGENERATOR=${CMAKE_GENERATOR}
                   -DLIBDIR=${CMAKE_INSTALL_LIBDIR} -DLAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
                   -P ${PROJECT_SOURCE_DIR}/cmake/CheckPackage.cmake)
  set_tests_properties(package_examples PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;TZ=UTC")
endif()
