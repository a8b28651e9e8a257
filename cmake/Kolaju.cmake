# Common settings and helpers for every folder.

set(KOLAJU_WARNINGS -Wall -Wextra)

if(KOLAJU_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(KOLAJU_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT KOLAJU_SANITIZE STREQUAL "")
  message(FATAL_ERROR "KOLAJU_SANITIZE must be empty, address or thread")
endif()

if(KOLAJU_FUZZ)
  add_compile_options(-fsanitize=address,undefined,fuzzer-no-link -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# kolaju_library(NAME SOURCES ... [PUBLIC libs] [PRIVATE libs] [SHARED|MODULE])
function(kolaju_library name)
  cmake_parse_arguments(ARG "SHARED;MODULE" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  set(kind STATIC)
  if(ARG_SHARED)
    set(kind SHARED)
  elseif(ARG_MODULE)
    set(kind MODULE)
  endif()
  add_library(${name} ${kind} ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  target_compile_options(${name} PRIVATE ${KOLAJU_WARNINGS})
endfunction()

# kolaju_program(NAME SOURCES ... LIBS ...)
function(kolaju_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_compile_options(${name} PRIVATE ${KOLAJU_WARNINGS})
  # Programs that render windows to pictures for people to look at; no test runs them, so the
  # sanitizer trees leave them out.
  if(name MATCHES "_snapshots$" AND NOT KOLAJU_SANITIZE STREQUAL "")
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
endfunction()

# kolaju_test(NAME SOURCES ... LIBS ... [LABELS threads ...])
# One GoogleTest executable; every test case becomes a CTest test. Tests run headless.
function(kolaju_test name)
  if(NOT KOLAJU_TESTS OR KOLAJU_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} kolaju_testsupport GTest::gmock)
  target_compile_options(${name} PRIVATE ${KOLAJU_WARNINGS})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KOLAJU_SOURCE_DIR=${PROJECT_SOURCE_DIR};KOLAJU_BINARY_DIR=${PROJECT_BINARY_DIR}"
      LABELS "${ARG_LABELS}")
  # The sanitizer run of the threaded tests builds only what they need.
  if("threads" IN_LIST ARG_LABELS)
    if(NOT TARGET threaded_tests)
      add_custom_target(threaded_tests)
    endif()
    add_dependencies(threaded_tests ${name})
  endif()
endfunction()

# kolaju_fuzzer(NAME SOURCES ... LIBS ... [CORPUS folder])
# With KOLAJU_FUZZ a libFuzzer program (scripts/fuzz NAME SECONDS runs it); in the normal
# build the same entry point is linked with a small driver that replays the seed corpus as a
# regression test.
function(kolaju_fuzzer name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  add_executable(fuzz_${name} ${ARG_SOURCES})
  target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_LIBS})
  target_compile_options(fuzz_${name} PRIVATE ${KOLAJU_WARNINGS})
  if(KOLAJU_FUZZ)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  else()
    target_sources(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/fuzz_replay_main.cpp)
    if(ARG_CORPUS AND KOLAJU_TESTS)
      add_test(NAME fuzz_replay_${name} COMMAND fuzz_${name} ${ARG_CORPUS})
      set_tests_properties(fuzz_replay_${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
  endif()
  if(ARG_CORPUS)
    set_property(TARGET fuzz_${name} PROPERTY KOLAJU_CORPUS ${ARG_CORPUS})
    file(WRITE ${PROJECT_BINARY_DIR}/fuzz-corpus/${name} "${ARG_CORPUS}\n")
  endif()
endfunction()

# kolaju_bench(NAME SOURCES ... LIBS ...): a Google Benchmark program bench_NAME.
function(kolaju_bench name)
  if(NOT KOLAJU_BENCH OR KOLAJU_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(bench_${name} ${ARG_SOURCES})
  target_include_directories(bench_${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(bench_${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  target_compile_options(bench_${name} PRIVATE ${KOLAJU_WARNINGS})
endfunction()

# kolaju_write_link_table(FILE): one line per target of the project, "target: link link ...",
# with the target's direct link libraries (public and private).
function(kolaju_write_link_table file)
  set(lines "")
  set(dirs ${PROJECT_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "UTILITY" OR type STREQUAL "INTERFACE_LIBRARY")
        continue()
      endif()
      get_target_property(links ${target} LINK_LIBRARIES)
      if(NOT links)
        set(links "")
      endif()
      list(JOIN links " " joined)
      string(APPEND lines "${target} ${type}: ${joined}\n")
    endforeach()
  endwhile()
  file(WRITE ${file} "${lines}")
endfunction()

# kolaju_install_programs(TARGET ...): programs into bin/, finding our libraries by RUNPATH.
function(kolaju_install_programs)
  install(TARGETS ${ARGN} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# kolaju_install_libraries(TARGET ...): shared libraries and modules into the private library
# folder. They need no search path of their own: they carry their own copies of our code.
function(kolaju_install_libraries)
  set_target_properties(${ARGN} PROPERTIES INSTALL_RPATH "")
  install(TARGETS ${ARGN} LIBRARY DESTINATION ${KOLAJU_INSTALL_LIBDIR})
endfunction()
