# Headless scripts: each tests/scripts/NAME.script with NAME.expect.
file(GLOB SALON_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scripts/*.script)
foreach(script ${SALON_SCRIPTS})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME script.${name}
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/scripts/run_script_test.sh $<TARGET_FILE:salon>
                   ${script} ${CMAKE_SOURCE_DIR}/tests/scripts/${name}.expect ${CMAKE_BINARY_DIR}/screenshots/${name}.png)
endforeach()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/screenshots)
add_test(NAME script.bad_line_exits_2
         COMMAND bash -c "printf 'wait 1\\nfly 3 4\\n' > bad.script; $<TARGET_FILE:salon> --headless --script bad.script --settings s.txt; test $? -eq 2")
add_test(NAME host.screenshot_unwritable
         COMMAND bash -c "printf 'wait 1\\n' > shot_fail.script; $<TARGET_FILE:salon> --headless --script shot_fail.script --settings shot_fail.txt --screenshot no_such_folder/x.png 2> shot_fail.err; test $? -eq 1 && grep -q '^salon: could not write no_such_folder/x.png: .' shot_fail.err")
add_test(NAME host.help COMMAND bash ${CMAKE_SOURCE_DIR}/tests/host/help.sh $<TARGET_FILE:salon> ${CMAKE_SOURCE_DIR}/README.md)
add_test(NAME host.trace_through_pipe COMMAND bash ${CMAKE_SOURCE_DIR}/tests/host/trace_through_pipe.sh $<TARGET_FILE:salon>)
add_test(NAME host.no_display COMMAND bash ${CMAKE_SOURCE_DIR}/tests/host/run_without_display.sh $<TARGET_FILE:salon>)
add_test(NAME script.bad_lines COMMAND bash ${CMAKE_SOURCE_DIR}/tests/host/bad_scripts.sh $<TARGET_FILE:salon>)
add_test(NAME host.bad_files COMMAND bash ${CMAKE_SOURCE_DIR}/tests/host/bad_files.sh $<TARGET_FILE:salon>)
add_test(NAME host.settings_and_modes COMMAND bash ${CMAKE_SOURCE_DIR}/tests/host/settings_and_modes.sh $<TARGET_FILE:salon>)
add_test(NAME monkey.seed1 COMMAND $<TARGET_FILE:salon> --headless --quiet --monkey 3000 --seed 1 --settings monkey1.txt)
add_test(NAME monkey.seed2 COMMAND $<TARGET_FILE:salon> --headless --quiet --monkey 3000 --seed 2 --settings monkey2.txt)
# More seeds, 20,000 events each: about 166,000 events in all, a few seconds
# each under the sanitizers. scripts/monkey-long runs a million.
foreach(seed RANGE 3 10)
  add_test(NAME monkey.seed${seed}
           COMMAND $<TARGET_FILE:salon> --headless --quiet --monkey 20000 --seed ${seed} --settings monkey${seed}.txt)
endforeach()
