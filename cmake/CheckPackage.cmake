# Run by CTest: the build installed into a temporary prefix serves as a
# stranger's machine would. The installed programs find Kestrel's files in
# share/kestrel; the headers are complete; the examples configure and build
# against the installed CMake package and the headless one writes its PDF
# without loading a window-system library; a program builds with
# pkg-config's flags alone.
# Arguments: -DBUILD_DIR=<build> -DSOURCE_DIR=<source> -DWORK=<scratch folder>
#            -DGENERATOR=<cmake generator> -DLIBDIR=<lib folder under the prefix>
#            [-DLAUNCHER=<compiler launcher>]
set(prefix ${WORK}/prefix)

function(run)
  cmake_parse_arguments(ARG "" "OUTPUT" "COMMAND" ${ARGN})
  execute_process(COMMAND ${ARG_COMMAND} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    list(JOIN ARG_COMMAND " " command)
    message(FATAL_ERROR "`${command}` failed (${status}):\n${out}\n${err}")
  endif()
  if(ARG_OUTPUT)
    set(${ARG_OUTPUT} "${out}" PARENT_SCOPE)
  endif()
endfunction()

file(REMOVE_RECURSE ${prefix} ${WORK}/sales.pdf)
run(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

# The programs, with nothing beside them, read what was installed with them.
foreach(file share/kestrel/CONFIG.INI share/kestrel/Amortization.rtm share/applications/kestrel.desktop
             share/icons/hicolor/scalable/apps/kestrel.svg)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "${file} is not installed")
  endif()
endforeach()
run(COMMAND ${prefix}/bin/kestrel report --amount 10000 --term 12 --term-unit month --rate 6
            --start 2024-03-15 --dump OUTPUT dump)
if(NOT dump MATCHES "^page 1 of ")
  message(FATAL_ERROR "installed kestrel report printed no pages:\n${dump}")
endif()

# Every header an installed header includes by name is installed beside it.
file(GLOB headers ${prefix}/include/pagewright/*.h)
foreach(header IN LISTS headers)
  file(STRINGS ${header} includes REGEX "^#include \"")
  foreach(include IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${include}")
    if(NOT EXISTS ${prefix}/include/pagewright/${included})
      message(FATAL_ERROR "${header} includes ${included}, which is not installed")
    endif()
  endforeach()
endforeach()

set(launcher "")
if(LAUNCHER)
  set(launcher -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER})
endif()
run(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples -B ${WORK}/examples -G ${GENERATOR}
            -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=Release ${launcher})
run(COMMAND ${CMAKE_COMMAND} --build ${WORK}/examples)

run(COMMAND ldd ${WORK}/examples/sales_to_pdf OUTPUT libraries)
if(libraries MATCHES "libQt6(Widgets|PrintSupport)")
  message(FATAL_ERROR "sales_to_pdf, linked with Pagewright::Core, loads ${CMAKE_MATCH_0}")
endif()
run(COMMAND ${WORK}/examples/sales_to_pdf ${SOURCE_DIR}/examples/sales.rtm ${WORK}/sales.pdf)
run(COMMAND pdftotext -layout ${WORK}/sales.pdf - OUTPUT text)
# The title, a region, a month and the grand total of the example's rows.
foreach(expected "Sales by region" "West" "February 2027" "72,451.50")
  string(FIND "${text}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "sales.pdf lacks \"${expected}\":\n${text}")
  endif()
endforeach()

# pkg-config alone: its flags compile and link a program using the core.
set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
run(COMMAND pkg-config --cflags --libs pagewright OUTPUT flags)
separate_arguments(flags UNIX_COMMAND "${flags}")
file(WRITE ${WORK}/pkgconfig_user.cpp
     "#include <pagewright/PagewrightReport.h>\nint main() { return PagewrightReport().renderPages().size() > 1; }\n")
run(COMMAND c++ ${WORK}/pkgconfig_user.cpp -o ${WORK}/pkgconfig_user ${flags})
