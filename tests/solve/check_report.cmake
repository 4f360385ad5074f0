# Searches one room (ROOM) with lockedrooms-solve (SOLVE), writing its solution into OUT, and
# compares the verdict, the length of the solution and the dead ends with EXPECTED
# (expected/README.md); the solver's own exit code must be 0 as well.
execute_process(COMMAND ${SOLVE} --write-walkthrough ${OUT} ${ROOM} RESULT_VARIABLE code OUTPUT_VARIABLE said)
message("${said}")
string(REGEX REPLACE ", [0-9]+ states? explored" "" said "${said}")
string(REGEX REPLACE " \\([0-9]+ stuck states? in all\\)" "" said "${said}")
string(REGEX REPLACE "  (solution|walkthrough): [^\n]*\n" "" said "${said}")
file(READ ${EXPECTED} expected)
if(NOT said STREQUAL expected)
  message(FATAL_ERROR "the search of ${ROOM} says\n${said}\nwhere ${EXPECTED} says\n${expected}")
endif()
if(NOT code EQUAL 0)
  message(FATAL_ERROR "lockedrooms-solve ${ROOM} exited ${code}")
endif()
