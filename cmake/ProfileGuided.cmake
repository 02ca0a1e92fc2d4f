# The optimised build (Release, with GCC) is compiled by the profile of a
# training run and optimised across sources at link time.
#
# A game runs some seventy thousand instructions a play through a few hundred
# functions, far more code than the processor's instruction cache holds, and
# most of its branches hang on draws. Without a profile the compiler guesses
# which paths are hot; with one it lays each function's hot paths together,
# moves the rare ones out of line and inlines where the calls are many.
#
# The training build is a second, instrumented build of the core and of
# fb_profile_training in the folder pgo-training of this build, made from the
# same sources with the same compiler. Its run writes one profile file for
# each of the core's objects into pgo-profile; the objects of this build find
# theirs by their path below the build folder, the same in both builds. A
# change to any source of the core relinks the training program, which runs
# again and brings every object of this build to be compiled again by the new
# profile. The compiler cache is left out here: it cannot tell when the
# profile an object was compiled by has changed.
#
# FB_PGO=OFF builds without either, as quickly as any Release build.

option(FB_PGO "Compile a Release build by the profile of a training run and optimise it at link time (GCC)" ON)
# Set only for the training build itself.
option(FB_PGO_TRAINING_BUILD "This build is the instrumented one whose run makes the profile" OFF)
option(FB_PGO_TRAINING_SHARED_CORE "The training build makes its core as the laid-out build does" OFF)

set(FB_PGO_ACTIVE OFF)
if(FB_PGO_TRAINING_BUILD)
  add_compile_options(-fprofile-generate=${FB_PGO_PROFILE_DIR} -fprofile-prefix-path=${CMAKE_BINARY_DIR}
                      -fprofile-update=atomic)
  add_link_options(-fprofile-generate)
elseif(FB_PGO AND CMAKE_BUILD_TYPE STREQUAL "Release" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT FB_SANITIZE
       AND NOT FB_LIBFUZZER)
  # The two builds' objects meet by their paths below each build folder,
  # which GCC 11 and later can name.
  include(CheckCXXCompilerFlag)
  check_cxx_compiler_flag(-fprofile-prefix-path=${CMAKE_BINARY_DIR} fb_has_profile_prefix_path)
  if(fb_has_profile_prefix_path)
    set(FB_PGO_ACTIVE ON)
  else()
    message(STATUS "This compiler cannot build by a profile made in another folder: no profile-guided build")
  endif()
endif()

# The layout of the optimised build's core. The profile lets the compiler lay
# out each function, but not the functions among themselves: a play's hot
# paths stay spread over some megabytes of code, and the processor keeps
# fetching instructions it has just dropped. A post-link tool (llvm-bolt)
# counts the branches of the training season once more, on the linked
# library, and moves the paths taken together next to each other across
# functions, the rare ones out of line.
#
# The tool rewrites one linked file, laid out by the run of one program. So
# that the program users run, its tests and its benchmarks all load the one
# file the training season laid out, the core is built here as a shared
# library (cmake/LayOutCore.cmake makes the laid-out copy; src/CMakeLists.txt
# has the rule). Its code binds to itself (-fno-semantic-interposition) and
# reads its thread-local data as a program does (-ftls-model=initial-exec):
# without that every read went through the loader's lookup, 6 % of a game.
# GCC's own split of each function into a hot and a cold part is left off,
# since the tool moves only whole functions it can see in one piece, and it
# splits them itself. The training build makes its core the same way, so that
# each object finds its profile under the same target and the same flags.
#
# Without the tool (or with FB_LAYOUT=OFF) the core stays the static library
# of every other build.
option(FB_LAYOUT "Lay out the optimised build's core library by the training run (llvm-bolt)" ON)
set(FB_LAYOUT_ACTIVE OFF)
if(FB_PGO_ACTIVE AND FB_LAYOUT)
  find_program(FB_BOLT NAMES llvm-bolt-16 llvm-bolt)
  if(FB_BOLT)
    # The tool takes its counting runtime from the library folder beside its
    # own, found from the name it was started by: Debian's versioned name is a
    # link from another folder.
    file(REAL_PATH ${FB_BOLT} FB_BOLT_PROGRAM)
    get_filename_component(fb_bolt_dir ${FB_BOLT_PROGRAM} DIRECTORY)
    find_file(FB_BOLT_RUNTIME libbolt_rt_instr.a HINTS ${fb_bolt_dir}/../lib NO_DEFAULT_PATH)
  endif()
  if(FB_BOLT AND FB_BOLT_RUNTIME)
    set(FB_LAYOUT_ACTIVE ON)
    # Exception landing pads stay in their functions (no -split-eh): moved out
    # of line, one escaped its handler.
    set(FB_LAYOUT_OPTIONS "-reorder-blocks=ext-tsp -reorder-functions=hfsort+ -split-functions -split-all-cold -icf=1")
  else()
    message(STATUS "No llvm-bolt with its counting runtime: the core is not laid out after linking")
  endif()
endif()
# The target that holds the core's code: the shared library (laid out in the
# optimised build), or the static library itself.
set(FB_CORE_SHARED OFF)
set(FB_CORE_CODE fb_core)
if(FB_LAYOUT_ACTIVE OR FB_PGO_TRAINING_SHARED_CORE)
  set(FB_CORE_SHARED ON)
  set(FB_CORE_CODE fb_core_code)
  set(FB_CORE_SHARED_FLAGS -fno-semantic-interposition -ftls-model=initial-exec -fno-reorder-blocks-and-partition)
endif()

if(FB_PGO_ACTIVE)
  include(CheckIPOSupported)
  check_ipo_supported(RESULT fb_ipo_supported OUTPUT fb_ipo_output LANGUAGES CXX)
  if(fb_ipo_supported)
    set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ON)
    # GCC's bound warnings misfire on string copies inlined across sources at
    # link time, as they do in the batched test builds; each source still
    # gets them when it compiles.
    add_link_options(-Wno-stringop-overflow -Wno-stringop-overread)
  else()
    message(STATUS "Link-time optimisation is not available: ${fb_ipo_output}")
  endif()
  unset(CMAKE_CXX_COMPILER_LAUNCHER)

  set(FB_PGO_PROFILE_DIR ${CMAKE_BINARY_DIR}/pgo-profile)
  set(fb_pgo_build_dir ${CMAKE_BINARY_DIR}/pgo-training)
  set(fb_pgo_trainer ${fb_pgo_build_dir}/src/fb_profile_training)
  set(FB_PGO_STAMP ${CMAKE_BINARY_DIR}/pgo-profile.stamp)

  include(ExternalProject)
  ExternalProject_Add(
    fb_pgo_training_build
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${fb_pgo_build_dir}
    CMAKE_GENERATOR ${CMAKE_GENERATOR}
    # The instrumented objects must be compiled as the final ones are, or
    # their profiles do not match the final objects' control flow.
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
               -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
               "-DCMAKE_CXX_FLAGS=${CMAKE_CXX_FLAGS}"
               "-DCMAKE_CXX_FLAGS_RELEASE=${CMAKE_CXX_FLAGS_RELEASE}"
               -DFB_PGO_TRAINING_BUILD=ON
               -DFB_PGO_TRAINING_SHARED_CORE=${FB_LAYOUT_ACTIVE}
               -DFB_PGO_PROFILE_DIR=${FB_PGO_PROFILE_DIR}
               -DFB_BUILD_UI=OFF
               -DFB_BUILD_TESTS=OFF
               -DFB_BUILD_BENCH=OFF
               -DFB_WERROR=${FB_WERROR}
               -DFB_HOST_ISA=${FB_HOST_ISA}
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${fb_pgo_build_dir} --target fb_profile_training
    BUILD_ALWAYS TRUE
    BUILD_BYPRODUCTS ${fb_pgo_trainer}
    INSTALL_COMMAND ""
    USES_TERMINAL_BUILD TRUE)

  # The counts of an earlier run would add to the new run's.
  add_custom_command(
    OUTPUT ${FB_PGO_STAMP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${FB_PGO_PROFILE_DIR}
    COMMAND ${fb_pgo_trainer} ${CMAKE_BINARY_DIR}/pgo-scratch
    COMMAND ${CMAKE_COMMAND} -E touch ${FB_PGO_STAMP}
    DEPENDS ${fb_pgo_trainer}
    COMMENT "Playing the training season for the profile-guided build"
    USES_TERMINAL)
  add_custom_target(fb_pgo_profile DEPENDS ${FB_PGO_STAMP})
  add_dependencies(fb_pgo_profile fb_pgo_training_build)

  # Objects without a profile (the windows, the tests, code the season never
  # runs) are compiled as without one.
  #
  # A play runs through more code than the instruction cache holds, so the
  # bytes of its paths cost more than the jumps they save: the profile's own
  # tail duplication and loop unrolling copy hot paths and are left off. Both
  # come after the profile is read, so the training build is as it was.
  add_compile_options(-fprofile-use=${FB_PGO_PROFILE_DIR} -fprofile-prefix-path=${CMAKE_BINARY_DIR}
                      -fprofile-partial-training -fprofile-correction -Wno-missing-profile -fno-tracer
                      -fno-unroll-loops)
  # The compiler optimises for speed only the blocks that run the top 99.0 %
  # of the training run's instructions, and the others for size. The season's
  # draw batches and loops take most of that share, so much of a play's own
  # code, and most of the saves', fell below the line: compiled for size it ran
  # more instructions and mispredicted more branches, without taking fewer
  # lines of the instruction cache a play. Every block the training run
  # reaches is compiled for speed. The line is drawn when the objects are
  # made at link time, so it goes to the link too.
  add_compile_options(--param=hot-bb-count-ws-permille=1000)
  add_link_options(--param=hot-bb-count-ws-permille=1000)
endif()

# Every target compiled in `dir` and below waits for the profile and is
# compiled again when it changes.
function(fb_compile_after_profile dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE|SHARED_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    add_dependencies(${target} fb_pgo_profile)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
      if(NOT source MATCHES "\\.cpp$")
        continue()
      endif()
      # A relative name would be taken below this folder, not the target's.
      if(NOT IS_ABSOLUTE ${source})
        set(source ${source_dir}/${source})
      endif()
      set_property(SOURCE ${source} DIRECTORY ${source_dir} APPEND PROPERTY OBJECT_DEPENDS ${FB_PGO_STAMP})
    endforeach()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    fb_compile_after_profile(${subdir})
  endforeach()
endfunction()
