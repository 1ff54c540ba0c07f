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
  if(NOT srcs)
    set(srcs ${SW_EMPTY_SOURCE})
  endif()
  add_library(sw_game OBJECT ${srcs})
  target_link_libraries(sw_game PUBLIC sw_runtime)
  set_property(TARGET sw_game PROPERTY SW_DEPS "runtime")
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

# tests/engine/<module>/ -> test_engine_<module>; tests/<game folder>/ -> test_<folder>.
function(sw_add_tests)
  include(GoogleTest)
  get_property(engine_modules GLOBAL PROPERTY SW_ENGINE_MODULES)
  foreach(m IN LISTS engine_modules)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/engine/${m}/*.cpp)
    if(srcs)
      sw_add_test_binary(test_engine_${m} "${srcs}" ${m})
    endif()
  endforeach()
  file(GLOB game_dirs LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/tests/*)
  foreach(dir IN LISTS game_dirs)
    get_filename_component(leaf ${dir} NAME)
    if(IS_DIRECTORY ${dir} AND NOT leaf STREQUAL "engine" AND NOT leaf STREQUAL "support" AND NOT leaf STREQUAL "fixtures")
      file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
      if(srcs)
        sw_add_test_binary(test_${leaf} "${srcs}" game)
      endif()
    endif()
  endforeach()
endfunction()

function(sw_add_test_binary name srcs)
  file(GLOB support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
  add_executable(${name} ${srcs} ${support})
  sw_link_modules(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    SW_TEST_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
    SW_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT
      "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1;SW_TEST_BINARY=${CMAKE_BINARY_DIR}/sabrewild")
  set_property(GLOBAL APPEND PROPERTY SW_TEST_TARGETS ${name})
endfunction()
