# The bridge to the Android host, built against a JDK's jni.h where one is
# installed (deps/jdk-packages.txt), and tested in a real JVM with a stand-in
# activity. Without a JDK nothing here is built.
find_package(Java 11 COMPONENTS Development)
find_package(JNI COMPONENTS JVM)
if(NOT Java_FOUND OR NOT JNI_FOUND)
  message(STATUS "No JDK: the JVM bridge and its test are left out")
  return()
endif()
include(UseJava)

set(SW_JNI_DIR ${CMAKE_BINARY_DIR}/jni)

# A JVM that loads this cannot host the sanitizers' runtimes, so the bridge
# library is compiled without them, from the few sources it needs.
add_library(sabrewild_channel SHARED
  ${CMAKE_SOURCE_DIR}/channel/NativeBridge.cpp
  ${CMAKE_SOURCE_DIR}/engine/core/Log.cpp
  ${CMAKE_SOURCE_DIR}/channel/jni/JniText.cpp
  ${CMAKE_SOURCE_DIR}/channel/jni/JniNativeHost.cpp
  ${CMAKE_SOURCE_DIR}/channel/jni/JniEntry.cpp)
add_library(sabrewild_bridge_probe SHARED ${CMAKE_SOURCE_DIR}/android/test/BridgeProbe.cpp)
target_link_libraries(sabrewild_bridge_probe PRIVATE sabrewild_channel)
foreach(t IN ITEMS sabrewild_channel sabrewild_bridge_probe)
  target_include_directories(${t} PRIVATE ${CMAKE_SOURCE_DIR} ${JNI_INCLUDE_DIRS})
  target_compile_options(${t} PRIVATE -Wall -Wextra $<$<BOOL:${SW_WERROR}>:-Werror>)
  target_link_libraries(${t} PRIVATE Threads::Threads)
  set_target_properties(${t} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${SW_JNI_DIR})
endforeach()

add_jar(sabrewild_bridge_jar
  SOURCES ${CMAKE_SOURCE_DIR}/android/src/org/sabrewild/SabrewildBridge.java
  OUTPUT_NAME sabrewild-bridge OUTPUT_DIR ${SW_JNI_DIR})
file(GLOB SW_BRIDGE_TEST_JAVA CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/android/test/org/sabrewild/test/*.java)
add_jar(sabrewild_bridge_test_jar
  SOURCES ${SW_BRIDGE_TEST_JAVA}
  INCLUDE_JARS sabrewild_bridge_jar
  OUTPUT_NAME sabrewild-bridge-test OUTPUT_DIR ${SW_JNI_DIR})
add_dependencies(sabrewild_bridge_test_jar sabrewild_channel sabrewild_bridge_probe)

# This machine's JVM cannot load a library built for another processor.
if(CMAKE_CROSSCOMPILING)
  return()
endif()
add_test(NAME jvm_bridge
  COMMAND ${Java_JAVA_EXECUTABLE} -Xcheck:jni -Djava.library.path=${SW_JNI_DIR}
    -cp ${SW_JNI_DIR}/sabrewild-bridge.jar:${SW_JNI_DIR}/sabrewild-bridge-test.jar
    org.sabrewild.test.BridgeTest)
