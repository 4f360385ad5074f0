# Plays a solution written by lockedrooms-solve: a fresh data folder holding the level list with
# every level unlocked (LIST), then the game on the walkthrough (WALK).
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
file(COPY ${LIST} DESTINATION ${DATA})
execute_process(COMMAND ${GAME} --headless --data-dir ${DATA} --walkthrough ${WALK} RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the solution ${WALK} does not replay (exit ${code})")
endif()
