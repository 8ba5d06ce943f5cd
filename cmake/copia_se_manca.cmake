# Copies every file of SRC into DEST (keeping subfolders) unless DEST already has it: the
# installation folder holds the user's own archive and settings once the programs have run, and
# a rebuild must not put the samples back over them.
file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*")
foreach(f IN LISTS files)
  if(f MATCHES "(^|/)\\.keep$")
    continue()
  endif()
  if(NOT EXISTS "${DEST}/${f}")
    get_filename_component(sub "${DEST}/${f}" DIRECTORY)
    file(MAKE_DIRECTORY "${sub}")
    file(COPY_FILE "${SRC}/${f}" "${DEST}/${f}")
  endif()
endforeach()
