# Java stand-ins of the app's Java side, and real-JVM runs of the native
# libraries under -Xcheck:jni (skipped by the sanitizer run: label nosan).
if(NOT TARGET salon_native)
  return()  # no JDK: cmake/jni.cmake said so
endif()
find_package(Java COMPONENTS Development Runtime)
if(NOT Java_FOUND)
  message(STATUS "No java or javac: the JVM tests are skipped")
  return()
endif()

# The engine's settings store and Java bridge as the native library uses them
# under a VM, driven from Java (StoreDriver, BridgeDriver).
file(GLOB PROBE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/java/probe/*.cpp)
add_library(salon_probe SHARED ${PROBE_SOURCES})
target_compile_options(salon_probe PRIVATE ${SALON_WARNINGS})
target_link_libraries(salon_probe PRIVATE engine_jni)

set(JAVA_STANDIN_DIR ${CMAKE_BINARY_DIR}/java-classes)
set(JAVA_ANALYTICS_DIR ${CMAKE_BINARY_DIR}/java-analytics)
set(JAVA_NOSTORE_DIR ${CMAKE_BINARY_DIR}/java-nostore)
file(GLOB_RECURSE JAVA_STANDIN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/java/com/*.java)
file(GLOB_RECURSE JAVA_ANALYTICS_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/java/analytics/*.java)
file(GLOB_RECURSE JAVA_NOSTORE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/java/nostore/*.java)
set(JAVA_STAMP ${CMAKE_BINARY_DIR}/java-classes.stamp)
set(JAVAC ${Java_JAVAC_EXECUTABLE} -encoding UTF-8 -Xlint:all -Werror)
add_custom_command(
  OUTPUT ${JAVA_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${JAVA_STANDIN_DIR} ${JAVA_ANALYTICS_DIR} ${JAVA_NOSTORE_DIR}
  COMMAND ${JAVAC} -d ${JAVA_STANDIN_DIR} ${JAVA_STANDIN_SOURCES}
  COMMAND ${JAVAC} -cp ${JAVA_STANDIN_DIR} -d ${JAVA_ANALYTICS_DIR} ${JAVA_ANALYTICS_SOURCES}
  COMMAND ${JAVAC} -cp ${JAVA_STANDIN_DIR} -d ${JAVA_NOSTORE_DIR} ${JAVA_NOSTORE_SOURCES}
  COMMAND ${CMAKE_COMMAND} -E touch ${JAVA_STAMP}
  DEPENDS ${JAVA_STANDIN_SOURCES} ${JAVA_ANALYTICS_SOURCES} ${JAVA_NOSTORE_SOURCES}
  COMMENT "Compiling the Java stand-ins")
add_custom_target(java_standins ALL DEPENDS ${JAVA_STAMP})
add_dependencies(java_standins salon_native salon_probe)

foreach(case bridge-with-analytics bridge-without-analytics bridge-probe store-probe store-two-launches
             store-without-methods store-throwing store-reads-fail play-whole-game play-input
             play-throw-getBoolForKey play-throw-getIntegerForKey play-throw-getFloatForKey
             play-throw-getStringForKey play-throw-hasKey play-null-getStringForKey)
  add_test(NAME jvm_${case}
           COMMAND ${CMAKE_COMMAND} -DJAVA=${Java_JAVA_EXECUTABLE} -DCASE=${case}
                   -DLIBDIR=$<TARGET_FILE_DIR:salon_native> -DCLASSES=${JAVA_STANDIN_DIR}
                   -DANALYTICS=${JAVA_ANALYTICS_DIR} -DNOSTORE=${JAVA_NOSTORE_DIR}
                   -DSCRIPTS=${CMAKE_SOURCE_DIR}/tests/scripts -DASSETS=${CMAKE_SOURCE_DIR}/assets
                   -DWORKDIR=${CMAKE_BINARY_DIR}/jvm-${case}
                   -P ${CMAKE_SOURCE_DIR}/java/run_bridge_test.cmake)
  set_tests_properties(jvm_${case} PROPERTIES LABELS nosan TIMEOUT 120)
endforeach()
