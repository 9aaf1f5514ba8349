# Runs the screen tour headless and fails if any picture it asked for was missing.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${WORKDIR}/xdg
          ${EDGEBALL} --headless --test-mode --profile ${WORKDIR}/tour.db --seed 7 --script ${SCRIPT}
  WORKING_DIRECTORY ${WORKDIR}
  OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the tour stopped with ${rc}: ${err}")
endif()
file(GLOB_RECURSE logs ${WORKDIR}/xdg/*.log)
set(missing "")
foreach(log ${logs})
  file(STRINGS ${log} lines REGEX "picture '[^']*' is neither in the atlas")
  foreach(line ${lines})
    string(REGEX REPLACE ".*picture '([^']*)'.*" "\\1" name "${line}")
    list(APPEND missing ${name})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES missing)
list(LENGTH missing count)
if(count GREATER 0)
  list(JOIN missing " " names)
  message(FATAL_ERROR "${count} pictures missing on the tour: ${names}")
endif()
