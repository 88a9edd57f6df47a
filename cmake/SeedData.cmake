# Copies the sample data beside the executable without ever overwriting what is there:
# the user's catalogue in the build folder must survive a rebuild.
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*)
foreach(f ${files})
  if(NOT EXISTS ${DST}/${f})
    get_filename_component(d ${DST}/${f} DIRECTORY)
    file(MAKE_DIRECTORY ${d})
    file(COPY ${SRC}/${f} DESTINATION ${d})
  endif()
endforeach()
