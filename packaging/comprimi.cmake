# Compresses IN into OUT as Debian has manual pages and changelogs: gzip at its best, with no
# name or time stamp in the header, so the same text gives the same bytes.
execute_process(COMMAND gzip -9n -c "${IN}" OUTPUT_FILE "${OUT}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gzip of ${IN} failed: ${rc}")
endif()
