# Runs the game headless on a script with a fresh profile and checks the dump it prints.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
execute_process(
  COMMAND ${EDGEBALL} --headless --profile ${WORKDIR}/profile.db --script ${SCRIPT}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "edgeball exited with ${rc}: ${err}")
endif()
string(JSON scene GET "${out}" scene)
string(JSON gold GET "${out}" profile gold)
string(JSON frame GET "${out}" frame)
if(NOT scene STREQUAL "Main" OR NOT gold EQUAL 1234.5 OR frame LESS 60)
  message(FATAL_ERROR "unexpected dump: ${out}")
endif()
# A malformed line stops the script with its line number and a non-zero status.
file(WRITE ${WORKDIR}/bad.script "frames 2\nfly away\n")
execute_process(
  COMMAND ${EDGEBALL} --headless --profile ${WORKDIR}/profile.db --script ${WORKDIR}/bad.script
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(rc EQUAL 0 OR NOT err MATCHES "line 2")
  message(FATAL_ERROR "malformed script was not refused: rc=${rc} err=${err}")
endif()
