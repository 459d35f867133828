# Stand-in assets for the desktop program: the source set in assets/ copied to
# the build's assets/ folder (the program looks there first), with the sounds
# made from assets/sounds.txt (voice lines by espeak-ng when it is installed,
# tones for the effects) and the colouring book's round brush. Without python3
# the program uses assets/ as it is, silent.
find_package(Python3 COMPONENTS Interpreter)
find_program(ESPEAK_NG espeak-ng)

if(Python3_Interpreter_FOUND)
  file(GLOB_RECURSE SALON_STANDIN_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  set(_standin_dir ${CMAKE_BINARY_DIR}/assets)
  set(_standin_stamp ${_standin_dir}/.made)
  set(_espeak_args)
  if(ESPEAK_NG)
    set(_espeak_args --espeak ${ESPEAK_NG})
  else()
    message(STATUS "espeak-ng not found: the stand-in voice lines stay silent")
  endif()
  add_custom_command(
    OUTPUT ${_standin_stamp}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets ${_standin_dir}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/assets.py sounds --out ${_standin_dir}/sounds ${_espeak_args}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/assets.py brush --out ${_standin_dir}/PaintView_brus.png
    COMMAND ${CMAKE_COMMAND} -E touch ${_standin_stamp}
    DEPENDS ${SALON_STANDIN_FILES} ${CMAKE_SOURCE_DIR}/tools/assets.py
    COMMENT "Stand-in assets"
    VERBATIM)
  add_custom_target(assets ALL DEPENDS ${_standin_stamp})
  add_dependencies(salon assets)

  if(BUILD_TESTING)
    # Every picture, particle file, sound and skeleton file the game names has a stand-in.
    add_test(NAME assets.coverage COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/assets.py check)
  endif()
endif()
