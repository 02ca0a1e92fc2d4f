# The core's layout step (cmake/LayOutCore.cmake) when the layout cannot be
# made: the build must go on with the library as linked in place of any
# earlier layout, and say why.
#   cmake -DSCRIPT=<LayOutCore.cmake> -DWORK=<scratch folder> -P LayOutCoreTest.cmake

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(unlaid ${WORK}/unlaid/libfb_core.so)
set(output ${WORK}/libfb_core.so)
file(WRITE ${unlaid} "the library as linked\n")

# tool, trainer, the reason the log must give
set(cases
    "/bin/false|/bin/true|counting the library's branches failed"
    "/bin/true|/bin/true|the training season did not load the counting library"
    "/bin/true|/bin/false|the training season under the counting library failed")

foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 tool)
  list(GET fields 1 trainer)
  list(GET fields 2 reason)
  # A layout left by an earlier build must not survive a failed one.
  file(WRITE ${output} "an earlier layout\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DBOLT=${tool} -DUNLAID=${unlaid} -DTRAINER=${trainer} -DWORK=${WORK}/layout
            -DOUTPUT=${output} "-DFLAGS=-a -b" -P ${SCRIPT}
    RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${tool} as the tool stopped the build (${result}):\n${log}")
  endif()
  file(READ ${output} kept)
  if(NOT kept STREQUAL "the library as linked\n")
    message(FATAL_ERROR "${tool} as the tool left \"${kept}\" in place of the library as linked")
  endif()
  # The warning is wrapped to the terminal's width.
  string(REGEX REPLACE "[ \n]+" " " flat "${log}")
  string(FIND "${flat}" "${reason}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${tool} as the tool: the log does not say \"${reason}\":\n${log}")
  endif()
endforeach()
