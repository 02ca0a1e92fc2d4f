# Lays out the optimised build's core library by a run of the training
# season (cmake -P, from the rule in src/CMakeLists.txt; see
# cmake/ProfileGuided.cmake for why).
#
#   BOLT     the layout tool, by its own path (it finds its counting runtime
#            beside that)
#   UNLAID   the library as linked  TRAINER  fb_profile_training
#   WORK     a folder of its own    OUTPUT   the library the programs load
#   FLAGS    the layout's options, separated by spaces
#
# The trainer loads the library by its name through LD_LIBRARY_PATH, which the
# loader searches before the programs' own run path. It plays the season under
# the counting library, whose counts the layout follows, then under the
# library as linked and under the laid-out one; the layout is kept only when
# these two leave the same files, byte for byte. Any failure keeps the library
# as linked: the build goes on, only without the layout.

foreach(name BOLT UNLAID TRAINER WORK OUTPUT FLAGS)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "LayOutCore.cmake needs -D${name}=...")
  endif()
endforeach()

separate_arguments(FLAGS UNIX_COMMAND "${FLAGS}")
get_filename_component(library_name ${UNLAID} NAME)
set(counting_dir ${WORK}/counting)
set(laid_dir ${WORK}/laid-out)
set(profile ${WORK}/core.fdata)

function(keep_as_linked why)
  message(WARNING "The core keeps its layout as linked: ${why}")
  file(COPY_FILE ${UNLAID} ${OUTPUT}.new)
  file(RENAME ${OUTPUT}.new ${OUTPUT})
  file(REMOVE_RECURSE ${counting_dir} ${laid_dir} ${profile} ${WORK}/scratch)
endfunction()

# Runs a step; on failure sets `failed` in the caller to what went wrong.
macro(run_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE step_result OUTPUT_VARIABLE step_output ERROR_VARIABLE step_output)
  if(NOT step_result EQUAL 0)
    set(failed "${what} failed (${step_result}):\n${step_output}")
  endif()
endmacro()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${counting_dir} ${laid_dir})
set(failed "")

run_step("counting the library's branches" ${BOLT} ${UNLAID} -instrument -o ${counting_dir}/${library_name}
         -instrumentation-file=${profile})
if(NOT failed)
  run_step("the training season under the counting library" ${CMAKE_COMMAND} -E env
           LD_LIBRARY_PATH=${counting_dir} ${TRAINER} ${WORK}/scratch)
endif()
if(NOT failed AND NOT EXISTS ${profile})
  set(failed "the training season did not load the counting library")
endif()
if(NOT failed)
  run_step("the layout" ${BOLT} ${UNLAID} -o ${laid_dir}/${library_name} -data=${profile} ${FLAGS})
endif()
if(NOT failed)
  run_step("the training season under the library as linked" ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH
           ${TRAINER} ${WORK}/scratch ${WORK}/linked.txt)
endif()
if(NOT failed)
  run_step("the training season under the laid-out library" ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${laid_dir}
           ${TRAINER} ${WORK}/scratch ${WORK}/laid-out.txt)
endif()
if(NOT failed)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/linked.txt ${WORK}/laid-out.txt
                  RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    set(failed "the laid-out library played the training season differently (${WORK}/linked.txt, ${WORK}/laid-out.txt)")
  endif()
endif()

if(failed)
  keep_as_linked("${failed}")
  return()
endif()

# The tool writes its file open to every user's writes; a library the program
# loads is its owner's to change.
file(CHMOD ${laid_dir}/${library_name} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
     WORLD_READ WORLD_EXECUTE)
file(RENAME ${laid_dir}/${library_name} ${OUTPUT}.new)
file(RENAME ${OUTPUT}.new ${OUTPUT})
file(REMOVE_RECURSE ${counting_dir} ${laid_dir} ${profile})
message(STATUS "The core is laid out by the training season's run")
