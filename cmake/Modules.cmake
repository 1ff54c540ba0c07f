# The fuzz build (SW_FUZZ) compiles everything else at -O0 without instrumentation: that build
# checks that clang takes every file, and only the harnesses run. What a harness runs gets the
# fuzzer's coverage and the sanitizers here.
function(sw_instrument_for_fuzzing target)
  if(SW_FUZZ)
    target_compile_options(${target} PRIVATE ${SW_FUZZ_COMPILE_OPTIONS})
  endif()
endfunction()

# A test's own code is checks and set-up, whose speed hardly counts; the code under test keeps its
# optimisation. -O0 compiles it in about two thirds of the time.
function(sw_unoptimised_test_code target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:Debug>:-O0>)
endfunction()

# Module helpers. Every module is an OBJECT library, so that components that
# register themselves at static-initialisation time are always linked in.
# A target links a module with sw_link_modules(), which links the module and
# everything it depends on directly (object files are only taken from
# directly linked object libraries).

set(SW_EMPTY_SOURCE ${CMAKE_BINARY_DIR}/sw_empty.cpp)
file(WRITE ${SW_EMPTY_SOURCE} "// placeholder for a module without sources yet\n")

function(sw_engine_module name)
  cmake_parse_arguments(M "" "" "DEPS;LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/${name}/*.cpp)
  if(NOT srcs)
    set(srcs ${SW_EMPTY_SOURCE})
  endif()
  add_library(sw_${name} OBJECT ${srcs})
  target_link_libraries(sw_${name} PUBLIC sw_common ${M_LIBS})
  sw_instrument_for_fuzzing(sw_${name})
  foreach(dep IN LISTS M_DEPS)
    target_link_libraries(sw_${name} PUBLIC sw_${dep})
  endforeach()
  set_property(TARGET sw_${name} PROPERTY SW_DEPS "${M_DEPS}")
  set_property(GLOBAL APPEND PROPERTY SW_ENGINE_MODULES ${name})
endfunction()

function(sw_game_library)
  set(srcs "")
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE part CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND srcs ${part})
  endforeach()
  list(FILTER srcs EXCLUDE REGEX "/app/main/")
  # The JVM bridge is its own library (cmake/Jni.cmake), built only where a JDK is.
  list(FILTER srcs EXCLUDE REGEX "/channel/jni/")
  if(NOT srcs)
    set(srcs ${SW_EMPTY_SOURCE})
  endif()
  add_library(sw_game OBJECT ${srcs})
  target_link_libraries(sw_game PUBLIC sw_runtime)
  sw_instrument_for_fuzzing(sw_game)
  set_property(TARGET sw_game PROPERTY SW_DEPS "runtime")

  # The engine and the game linked once, as a shared library for the game's test binaries: a
  # change to one game file then relinks this library alone, not every test binary with it.
  if(SW_SHARED_GAME)
    add_library(sw_game_shared SHARED)
    sw_module_closure(mods game)
    foreach(m IN LISTS mods)
      # PUBLIC for the usage requirements; a consumer takes no objects from a transitive object library.
      target_link_libraries(sw_game_shared PUBLIC sw_${m})
    endforeach()
    set_target_properties(sw_game_shared PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  endif()
endfunction()

# Collects the transitive closure of module names into OUT.
function(sw_module_closure out)
  set(result "")
  set(todo ${ARGN})
  while(todo)
    list(POP_FRONT todo m)
    if(NOT m IN_LIST result)
      list(APPEND result ${m})
      get_property(deps TARGET sw_${m} PROPERTY SW_DEPS)
      list(APPEND todo ${deps})
    endif()
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(sw_link_modules target)
  sw_module_closure(mods ${ARGN})
  foreach(m IN LISTS mods)
    target_link_libraries(${target} PRIVATE sw_${m})
  endforeach()
endfunction()

# Compiled once for every test binary (object libraries, so that the test environment's
# static set-up is always linked in).
function(sw_add_test_support)
  set(env ${CMAKE_SOURCE_DIR}/tests/support/TestEnvironment.cpp ${CMAKE_SOURCE_DIR}/tests/support/TestPaths.cpp)
  file(GLOB support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
  list(REMOVE_ITEM support ${env})
  # The test environment and folders alone, which the fuzzers share.
  add_library(sw_test_env OBJECT ${env})
  target_link_libraries(sw_test_env PUBLIC sw_common)
  set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/support/TestPaths.cpp PROPERTIES COMPILE_DEFINITIONS
    "SW_TEST_FIXTURES_DIR=\"${CMAKE_SOURCE_DIR}/tests/fixtures\";SW_BINARY_DIR=\"${CMAKE_BINARY_DIR}\"")
  add_library(sw_test_support OBJECT ${support})
  target_link_libraries(sw_test_support PUBLIC sw_common GTest::gtest GTest::gmock)
  file(GLOB game_support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/game/*.cpp)
  add_library(sw_test_support_game OBJECT ${game_support})
  target_link_libraries(sw_test_support_game PUBLIC sw_game GTest::gtest GTest::gmock)
  foreach(t IN ITEMS sw_test_env sw_test_support sw_test_support_game)
    sw_unoptimised_test_code(${t})
  endforeach()
endfunction()

# tests/engine/<module>/ -> test_engine_<module>; tests/<game folder>/ -> test_<folder>.
function(sw_add_tests)
  include(GoogleTest)
  sw_add_test_support()
  get_property(engine_modules GLOBAL PROPERTY SW_ENGINE_MODULES)
  foreach(m IN LISTS engine_modules)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/engine/${m}/*.cpp)
    if(srcs)
      sw_add_test_binary(test_engine_${m} "${srcs}")
      sw_link_modules(test_engine_${m} ${m})
    endif()
  endforeach()
  file(GLOB game_dirs LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/tests/*)
  foreach(dir IN LISTS game_dirs)
    get_filename_component(leaf ${dir} NAME)
    if(IS_DIRECTORY ${dir} AND NOT leaf STREQUAL "engine" AND NOT leaf STREQUAL "support" AND NOT leaf STREQUAL "fixtures")
      file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
      if(srcs)
        sw_add_test_binary(test_${leaf} "${srcs}")
        target_link_libraries(test_${leaf} PRIVATE sw_test_support_game)
        # Built alike, so they share one precompiled header (cmake/Precompiled.cmake).
        set_target_properties(test_${leaf} PROPERTIES SW_GAME_TEST TRUE)
        if(SW_SHARED_GAME)
          target_link_libraries(test_${leaf} PRIVATE sw_game_shared)
          # A change inside the library needs no relink of the binary that loads it.
          set_target_properties(test_${leaf} PROPERTIES LINK_DEPENDS_NO_SHARED ON)
        else()
          sw_link_modules(test_${leaf} game)
        endif()
      endif()
    endif()
  endforeach()
endfunction()

function(sw_add_test_binary name srcs)
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE sw_test_env sw_test_support GTest::gtest_main GTest::gmock)
  sw_unoptimised_test_code(${name})
  # Drivers and sanitizer options come from tests/support/TestEnvironment.cpp,
  # so a test binary behaves the same under CTest and run by hand.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
  set_property(GLOBAL APPEND PROPERTY SW_TEST_TARGETS ${name})
endfunction()

# tests/fuzz/Fuzz<Name>.cpp -> the libFuzzer binary fuzz_<Name> (SW_FUZZ=ON, clang). Each gets a
# generated entry point; the corpus replay test (test_fuzz) calls the same functions without one.
function(sw_add_fuzzers)
  set(dir ${CMAKE_SOURCE_DIR}/tests/fuzz)
  file(GLOB harnesses CONFIGURE_DEPENDS ${dir}/Fuzz*.cpp)
  list(FILTER harnesses EXCLUDE REGEX "/FuzzSupport\\.cpp$")
  add_library(sw_fuzz_support OBJECT ${dir}/FuzzSupport.cpp)
  target_link_libraries(sw_fuzz_support PUBLIC sw_game)
  sw_instrument_for_fuzzing(sw_fuzz_support)
  add_custom_target(fuzzers)
  foreach(harness IN LISTS harnesses)
    get_filename_component(function ${harness} NAME_WE)
    string(REGEX REPLACE "^Fuzz" "" name ${function})
    set(entry ${CMAKE_BINARY_DIR}/fuzz-entries/${function}Entry.cpp)
    file(CONFIGURE OUTPUT ${entry} CONTENT
      "#include \"tests/fuzz/Harnesses.h\"\nextern \"C\" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {\n    return ${function}(data, size);\n}\n")
    add_executable(fuzz_${name} ${harness} ${entry})
    target_link_libraries(fuzz_${name} PRIVATE sw_fuzz_support sw_test_env)
    sw_instrument_for_fuzzing(fuzz_${name})
    sw_link_modules(fuzz_${name} game)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzzers)
    add_dependencies(fuzzers fuzz_${name})
  endforeach()
endfunction()
