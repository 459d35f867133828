# Game benchmarks: the whole-game play runs the headless program's script
# through the same device stand-in.
if(TARGET bench)
  target_sources(bench PRIVATE ${CMAKE_SOURCE_DIR}/host/Device.cpp ${CMAKE_SOURCE_DIR}/host/Script.cpp)
  target_include_directories(bench PRIVATE ${CMAKE_SOURCE_DIR}/host)
  target_compile_definitions(bench PRIVATE SALON_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
