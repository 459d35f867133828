# Runs a Java driver in a real JVM under -Xcheck:jni, with a fresh home folder
# and a fresh folder for the Java helper's settings, and checks its verdict,
# the native log, what -Xcheck:jni reports and the settings left behind.
# CASE: bridge-with-analytics, bridge-without-analytics, store-probe,
# store-two-launches, store-without-methods, store-throwing.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
set(settings_dir ${WORKDIR}/settings)
set(cp ${CLASSES})
set(props "")
set(required "")
set(forbidden "WARNING in native method" "FATAL ERROR" "JNI local refs" "Exception in thread")
set(store_log "")  # the one "UserDefault:" line expected, by a part of it; none when empty
set(stored "")     # entries of the settings file at the end

if(CASE MATCHES "^bridge-(.*)$")
  set(driver BridgeDriver)
  set(modes ${CMAKE_MATCH_1})
  set(required "BRIDGE OK" "SCREEN SIZE :: 720.000000 1280.000000" "ScaleMyView: no running scene yet"
               "Scale : 0.930000" "91 View Scale" "is not a number" "negative value" "out of range")
  set(missing_lines "Failed to find static method of setTrackerWithTrackingId"
                    "Failed to find static method of sendScreen")
  if(CASE STREQUAL "bridge-with-analytics")
    set(cp ${CLASSES}:${ANALYTICS})
    list(APPEND forbidden ${missing_lines})
  else()
    list(APPEND required ${missing_lines})
  endif()
  set(stored "IsFirstTime=btrue" "levelNoSeq=i1" "Ad_Gravity_Bottom=btrue" "Scale_Ratio=f0.93"
             "isAdColonyAdAvailable=bfalse")
elseif(CASE STREQUAL "store-probe")
  set(driver StoreDriver)
  set(modes probe)
  set(required "STORE OK")
  set(store_log "GameHelper.setStringForKey was given a value that is not UTF-8 text")
elseif(CASE STREQUAL "store-two-launches")
  set(driver StoreDriver)
  set(modes first again)
  set(required "STORE OK")
  set(stored "IsFirstTime=btrue" "levelNoSeq=i3" "IsLocalAppLanguage=btrue" "MyMultiLanguageID=i6")
elseif(CASE STREQUAL "store-without-methods")
  set(driver StoreDriver)
  set(modes defaults)
  set(cp ${NOSTORE}:${CLASSES})
  set(required "STORE OK" "LanguageID IsLocalAppLanguage false 1")
  set(store_log "com/pelmora/engine/GameHelper has no settings methods")
elseif(CASE STREQUAL "store-throwing")
  set(driver StoreDriver)
  set(modes defaults)
  set(props -Dsettings.throw=getBoolForKey)
  set(required "STORE OK" "LanguageID IsLocalAppLanguage false 1")
  set(store_log "com/pelmora/engine/GameHelper.getBoolForKey threw an exception")
else()
  message(FATAL_ERROR "unknown CASE ${CASE}")
endif()

set(ENV{HOME} ${WORKDIR})
set(ENV{XDG_DATA_HOME} ${WORKDIR}/data)
set(all "")
set(failed "")
foreach(mode ${modes})
  execute_process(
    COMMAND ${JAVA} -Xcheck:jni -Djava.library.path=${LIBDIR} -Dsettings.dir=${settings_dir} ${props} -cp ${cp}
            com.pelmora.test.${driver} ${mode}
    WORKING_DIRECTORY ${WORKDIR}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  string(APPEND all "${out}\n${err}\n")
  if(NOT rc EQUAL 0)
    list(APPEND failed "${mode}: exit status ${rc}")
  endif()
endforeach()
message("${all}")

# Adds "<what>: <item>" to `failed` for each item that `text` lacks.
function(require text what)
  foreach(item ${ARGN})
    string(FIND "${text}" "${item}" at)
    if(at EQUAL -1)
      list(APPEND failed "${what}: ${item}")
    endif()
  endforeach()
  set(failed ${failed} PARENT_SCOPE)
endfunction()

require("${all}" "missing" ${required})
foreach(line ${forbidden})
  string(FIND "${all}" "${line}" at)
  if(NOT at EQUAL -1)
    list(APPEND failed "unexpected: ${line}")
  endif()
endforeach()

# The store's own log lines: none, or exactly the one expected.
string(REPLACE ";" "," plain "${all}")  # a ';' would split the list
string(REGEX MATCHALL "UserDefault: [^\n]*" store_lines "${plain}")
list(LENGTH store_lines store_count)
if(store_log STREQUAL "")
  if(NOT store_count EQUAL 0)
    list(APPEND failed "unexpected settings log: ${store_lines}")
  endif()
else()
  string(FIND "${store_lines}" "${store_log}" at)
  if(NOT store_count EQUAL 1 OR at EQUAL -1)
    list(APPEND failed "wanted one settings log line with '${store_log}', got ${store_count}: ${store_lines}")
  endif()
endif()

# The values live in the Java helper's file, never in a desktop file.
if(EXISTS ${WORKDIR}/data)
  list(APPEND failed "the native side wrote a settings file under ${WORKDIR}/data")
endif()
if(stored)
  set(store ${settings_dir}/settings.properties)
  if(EXISTS ${store})
    file(READ ${store} settings)
    list(TRANSFORM stored APPEND "\n")  # whole lines
    require("${settings}" "settings lack" ${stored})
  else()
    list(APPEND failed "no settings file at ${store}")
  endif()
endif()
if(failed)
  message(FATAL_ERROR "jvm test ${CASE} failed: ${failed}")
endif()
