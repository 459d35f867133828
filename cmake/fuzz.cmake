# libFuzzer targets: every fuzz/<name>_fuzz.cpp becomes an executable <name>_fuzz
# and a ctest that runs it for a fixed number of inputs from fuzz/corpus/<name>/.
if(NOT SALON_FUZZ)
  return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(STATUS "SALON_FUZZ needs clang: fuzz targets skipped")
  return()
endif()

set(SALON_FUZZ_RUNS 20000 CACHE STRING "Inputs each fuzz test runs")

# The engine again, with coverage instrumentation, so the fuzzer can steer.
add_library(engine_fuzz STATIC EXCLUDE_FROM_ALL ${ENGINE_SOURCES})
target_compile_options(engine_fuzz PRIVATE ${SALON_WARNINGS} -fsanitize=fuzzer-no-link)
target_include_directories(engine_fuzz PUBLIC $<TARGET_PROPERTY:engine,INCLUDE_DIRECTORIES>)
target_compile_definitions(engine_fuzz PUBLIC $<TARGET_PROPERTY:engine,COMPILE_DEFINITIONS>)
target_link_libraries(engine_fuzz PUBLIC $<TARGET_PROPERTY:engine,LINK_LIBRARIES>)

file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*_fuzz.cpp)
foreach(src ${FUZZ_SOURCES})
  get_filename_component(target ${src} NAME_WE)
  string(REGEX REPLACE "_fuzz$" "" name ${target})
  add_executable(${target} ${src})
  target_compile_options(${target} PRIVATE ${SALON_WARNINGS} -fsanitize=fuzzer)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${target} PRIVATE engine_fuzz)

  # Inputs the run finds go to a scratch folder; the seeds stay as they are.
  set(work ${CMAKE_BINARY_DIR}/fuzz-corpus/${name})
  set(seeds "")
  if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
    set(seeds "'${CMAKE_SOURCE_DIR}/fuzz/corpus/${name}'")
  endif()
  add_test(NAME fuzz_${name}
           COMMAND sh -c "mkdir -p '${work}' && exec '$<TARGET_FILE:${target}>' -runs=${SALON_FUZZ_RUNS} -seed=1 -max_len=4096 -timeout=10 -rss_limit_mb=2048 '${work}' ${seeds}")
  set_tests_properties(fuzz_${name} PROPERTIES LABELS fuzz TIMEOUT 600)
endforeach()
