# A second game on a profile that a running game holds (its lock taken here by flock(1)) is
# refused with a message and an exit status of 3, creates nothing and keeps the running
# game's log.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
execute_process(
  COMMAND env XDG_DATA_HOME=${WORKDIR}/xdg flock -o ${WORKDIR}/profile.db.lock ${EDGEBALL} --headless --profile ${WORKDIR}/profile.db --frames 2
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 3 OR NOT err MATCHES "in use by another running game")
  message(FATAL_ERROR "the second game was not refused: rc=${rc} err=${err}")
endif()
if(EXISTS ${WORKDIR}/profile.db)
  message(FATAL_ERROR "the refused game created the profile")
endif()
# Once the lock is free the same command runs.
execute_process(
  COMMAND env XDG_DATA_HOME=${WORKDIR}/xdg ${EDGEBALL} --headless --profile ${WORKDIR}/profile.db --frames 2
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game did not run on a free profile: rc=${rc} err=${err}")
endif()
# Refused again while "running": what that game logged is still there.
file(GLOB_RECURSE logs ${WORKDIR}/xdg/*edgeball.log)
if(NOT logs)
  message(FATAL_ERROR "the game wrote no log under ${WORKDIR}/xdg")
endif()
list(GET logs 0 log)
file(APPEND ${log} "the running game's last line\n")
execute_process(
  COMMAND env XDG_DATA_HOME=${WORKDIR}/xdg flock -o ${WORKDIR}/profile.db.lock ${EDGEBALL} --headless
          --profile ${WORKDIR}/profile.db --frames 2
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(READ ${log} kept)
if(NOT rc EQUAL 3 OR NOT kept MATCHES "the running game's last line")
  message(FATAL_ERROR "the refused game lost the running game's log: rc=${rc}")
endif()
