# Installs the build into a scratch prefix, checks that every installed part
# is where it belongs, then configures, builds and runs examples/consumer
# against the installed package config on examples/sample.jvb.
#   -DBUILD_DIR -DSOURCE_DIR -DSCRATCH -DGENERATOR -DCXX_COMPILER -DLINK_FLAGS -DWITH_GUI
cmake_minimum_required(VERSION 3.25)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed (${result}): ${ARGN}\n${out}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

set(prefix ${SCRATCH}/prefix)
file(REMOVE_RECURSE ${SCRATCH})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

set(expected
  bin/varnexcl
  include/varnex/jvbdec.h include/varnex/export.h include/varnex/version.h
  share/man/man1/varnexcl.1 share/doc/varnex/user-guide.md)
if(WITH_GUI)
  list(APPEND expected
    bin/varnex share/man/man1/varnex.1
    share/applications/varnex.desktop
    share/mime/packages/varnex.xml
    share/icons/hicolor/scalable/apps/varnex.svg)
endif()
foreach(path IN LISTS expected)
  if(NOT EXISTS ${prefix}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
file(GLOB_RECURSE libraries ${prefix}/lib*/libvarnexcore.a)
file(GLOB_RECURSE configs ${prefix}/lib*/cmake/Varnex/VarnexConfigVersion.cmake)
if(NOT libraries OR NOT configs)
  message(FATAL_ERROR "library or package config not installed: '${libraries}' '${configs}'")
endif()

run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/consumer -B ${SCRATCH}/consumer -G ${GENERATOR}
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    -DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS})
run(${CMAKE_COMMAND} --build ${SCRATCH}/consumer)

file(MAKE_DIRECTORY ${SCRATCH}/out)
run(${SCRATCH}/consumer/varnex_consumer ${SOURCE_DIR}/examples/sample.jvb ${SCRATCH}/out)
if(NOT run_output MATCHES "Memo1: 3 record\\(s\\) converted\\.\nSketch1:.*\nDone\\.\n$")
  message(FATAL_ERROR "unexpected messages of the consumer:\n${run_output}")
endif()
foreach(file Schedule.txt Contacts_2.txt Memo_1.txt Sketch1.bmp Expense.txt)
  if(NOT EXISTS ${SCRATCH}/out/${file})
    message(FATAL_ERROR "the consumer's export wrote no ${file}")
  endif()
endforeach()
