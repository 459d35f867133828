# Java stand-ins of the app's Java side, and a real-JVM run of the native
# library under -Xcheck:jni (skipped by the sanitizer run: label nosan).
find_package(Java COMPONENTS Development Runtime)
if(Java_FOUND AND TARGET salon_native)
  set(JAVA_STANDIN_DIR ${CMAKE_BINARY_DIR}/java-classes)
  set(JAVA_ANALYTICS_DIR ${CMAKE_BINARY_DIR}/java-analytics)
  file(GLOB_RECURSE JAVA_STANDIN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/java/com/*.java)
  file(GLOB_RECURSE JAVA_ANALYTICS_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/java/analytics/*.java)
  set(JAVA_STAMP ${CMAKE_BINARY_DIR}/java-classes.stamp)
  add_custom_command(
    OUTPUT ${JAVA_STAMP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${JAVA_STANDIN_DIR} ${JAVA_ANALYTICS_DIR}
    COMMAND ${Java_JAVAC_EXECUTABLE} -Xlint:all -Werror -d ${JAVA_STANDIN_DIR} ${JAVA_STANDIN_SOURCES}
    COMMAND ${Java_JAVAC_EXECUTABLE} -Xlint:all -Werror -cp ${JAVA_STANDIN_DIR} -d ${JAVA_ANALYTICS_DIR}
            ${JAVA_ANALYTICS_SOURCES}
    COMMAND ${CMAKE_COMMAND} -E touch ${JAVA_STAMP}
    DEPENDS ${JAVA_STANDIN_SOURCES} ${JAVA_ANALYTICS_SOURCES}
    COMMENT "Compiling the Java stand-ins")
  add_custom_target(java_standins ALL DEPENDS ${JAVA_STAMP})
  add_dependencies(java_standins salon_native)

  foreach(mode with-analytics without-analytics)
    add_test(NAME jvm_bridge_${mode}
             COMMAND ${CMAKE_COMMAND} -DJAVA=${Java_JAVA_EXECUTABLE} -DMODE=${mode}
                     -DLIBDIR=$<TARGET_FILE_DIR:salon_native> -DCLASSES=${JAVA_STANDIN_DIR}
                     -DANALYTICS=${JAVA_ANALYTICS_DIR} -DWORKDIR=${CMAKE_BINARY_DIR}/jvm-${mode}
                     -P ${CMAKE_SOURCE_DIR}/java/run_bridge_test.cmake)
    set_tests_properties(jvm_bridge_${mode} PROPERTIES LABELS nosan TIMEOUT 120)
  endforeach()
endif()
