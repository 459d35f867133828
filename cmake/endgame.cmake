# The whole-game play: tests and benchmarks run the headless program's script
# (tests/scripts/whole_game.script) on its device stand-in.
set(SALON_SCRIPT_PLAYER ${CMAKE_SOURCE_DIR}/host/Device.cpp ${CMAKE_SOURCE_DIR}/host/Script.cpp)
foreach(t tests bench)
  if(TARGET ${t})
    target_sources(${t} PRIVATE ${SALON_SCRIPT_PLAYER})
    target_include_directories(${t} PRIVATE ${CMAKE_SOURCE_DIR}/host ${CMAKE_SOURCE_DIR}/tests)
  endif()
endforeach()
if(TARGET bench)
  # The stand-in pictures' sizes, as the desktop program applies them.
  target_sources(bench PRIVATE ${CMAKE_SOURCE_DIR}/host/AssetSizes.cpp)
  target_compile_definitions(bench PRIVATE SALON_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
