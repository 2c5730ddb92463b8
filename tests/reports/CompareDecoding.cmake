# Decodes INPUT with DECODER --json and fails unless it equals EXPECTED.
# EMULATOR, when given, runs the decoder of a cross build.
execute_process(COMMAND ${EMULATOR} ${DECODER} --json ${INPUT}
  OUTPUT_VARIABLE decoded ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "skyvane32-decode failed (${status}): ${errors}")
endif()
file(READ ${EXPECTED} expected)
if(NOT decoded STREQUAL expected)
  string(RANDOM LENGTH 8 tag)
  set(actual "${CMAKE_CURRENT_BINARY_DIR}/decoded-${tag}.jsonl")
  file(WRITE ${actual} "${decoded}")
  message(FATAL_ERROR "The decoding of ${INPUT} differs from ${EXPECTED}.\n"
                      "Compare: diff ${EXPECTED} ${actual}\n"
                      "After a deliberate change: scripts/update-decode-expectations.sh")
endif()
