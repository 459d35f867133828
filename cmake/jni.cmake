# What needs a JDK: the engine's JNI module (library engine_jni, from
# engine/include/engine/jni and engine/src/jni), the native library the Java
# side loads (salon_native, jni/) and their tests. Without a JDK the rest is
# built and these are skipped.
if(NOT DEFINED ENV{JAVA_HOME})
  find_program(JAVAC_BIN javac)
  if(JAVAC_BIN)
    get_filename_component(_javac_real "${JAVAC_BIN}" REALPATH)
    get_filename_component(_jdk_bin "${_javac_real}" DIRECTORY)
    get_filename_component(_jdk "${_jdk_bin}" DIRECTORY)
    set(ENV{JAVA_HOME} "${_jdk}")
  endif()
endif()
find_package(JNI COMPONENTS JVM)
if(NOT JNI_FOUND)
  set(_skipped "the native library salon_native")
  if(BUILD_TESTING)
    string(APPEND _skipped " and the JVM tests")
  endif()
  message(STATUS "No JDK (jni.h not found): skipping ${_skipped}")
  return()
endif()

file(GLOB ENGINE_JNI_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/src/jni/*.cpp)
add_library(engine_jni STATIC ${ENGINE_JNI_SOURCES})
target_include_directories(engine_jni PUBLIC ${JNI_INCLUDE_DIRS} PRIVATE ${CMAKE_SOURCE_DIR}/engine/src)
target_compile_options(engine_jni PRIVATE ${SALON_WARNINGS})
target_link_libraries(engine_jni PUBLIC engine)

# Native library loaded by the Java side.
add_library(salon_native SHARED ${CMAKE_SOURCE_DIR}/jni/main.cpp ${CMAKE_SOURCE_DIR}/jni/AndroidJNI.cpp)
target_compile_options(salon_native PRIVATE ${SALON_WARNINGS})
target_link_libraries(salon_native PRIVATE game engine_jni)
target_include_directories(salon_native PRIVATE ${CMAKE_SOURCE_DIR}/jni)

if(BUILD_TESTING)
  # The JNI module in a process without a Java VM.
  file(GLOB JNI_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/jni/*.cpp)
  add_executable(jni_tests ${JNI_TEST_SOURCES} ${CMAKE_SOURCE_DIR}/tests/harness/TestMain.cpp)
  target_compile_options(jni_tests PRIVATE ${SALON_WARNINGS})
  target_link_libraries(jni_tests PRIVATE engine_jni GTest::gtest)
  target_include_directories(jni_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  gtest_discover_tests(jni_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endif()
