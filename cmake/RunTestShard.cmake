# Runs one shard of a test program, whole suites to a shard:
#   cmake -DPROGRAM=<test program> -DINDEX=<shard> -DTOTAL=<shards> [-DCOSTS=<file>] -P RunTestShard.cmake
#
# The test framework's own sharding deals the tests out one by one, so a suite
# whose fixture builds a league or plays a season once for all its tests
# built it in every shard: under the sanitizers that was most of some shards'
# time. Here each suite runs whole in one shard. Every shard deals the same
# way (costliest suites first, each to the shard with the least so far), so
# together the shards run each test exactly once.
#
# A suite's cost is its line in COSTS ("<milliseconds> <suite>", measured; a
# few suites play whole games and take most of the time), else 20 ms a test.
# The figures only balance the shards: a stale one costs time, never a test.

if(NOT PROGRAM OR NOT DEFINED INDEX OR NOT TOTAL)
  message(FATAL_ERROR "RunTestShard: PROGRAM, INDEX and TOTAL are needed")
endif()

# The list of suites, kept beside the program until it is rebuilt: listing
# starts the program, which under the sanitizers costs seconds. A shard that
# lists it alongside another writes the same text, and the rename is atomic.
set(listing_file "${PROGRAM}.suites")
if(NOT EXISTS "${listing_file}" OR "${PROGRAM}" IS_NEWER_THAN "${listing_file}")
  execute_process(COMMAND "${PROGRAM}" --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE listed)
  if(NOT listed EQUAL 0)
    message(FATAL_ERROR "RunTestShard: ${PROGRAM} --gtest_list_tests failed (${listed})")
  endif()
  string(RANDOM LENGTH 8 salt)
  file(WRITE "${listing_file}.${salt}" "${listing}")
  file(RENAME "${listing_file}.${salt}" "${listing_file}")
endif()
file(STRINGS "${listing_file}" lines)

# A suite's line starts at the margin ("Suite." or "Prefix/Suite/0.  # TypeParam = ..."),
# its tests' lines are indented below it. The characters a list cannot hold
# occur only in the parameter notes after the names, which are dropped.
set(suites "")
set(suite "")
set(count 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ \t]+)\\.([ \t]|$)")
    if(suite)
      list(APPEND suites "${count}|${suite}")
    endif()
    set(suite "${CMAKE_MATCH_1}")
    set(count 0)
  elseif(line MATCHES "^[ \t]+[^ \t#]")
    math(EXPR count "${count} + 1")
  endif()
endforeach()
if(suite)
  list(APPEND suites "${count}|${suite}")
endif()

if(COSTS AND EXISTS "${COSTS}")
  file(STRINGS "${COSTS}" cost_lines REGEX "^[0-9]+ ")
  foreach(line IN LISTS cost_lines)
    string(REGEX MATCH "^([0-9]+) +([^ ]+)" _ "${line}")
    set("cost_${CMAKE_MATCH_2}" "${CMAKE_MATCH_1}")
  endforeach()
endif()

# Costliest first; the zero padding makes the text order the numeric one.
set(padded "")
foreach(entry IN LISTS suites)
  string(REGEX MATCH "^([0-9]+)\\|(.*)$" _ "${entry}")
  set(name "${CMAKE_MATCH_2}")
  if(DEFINED "cost_${name}")
    set(cost "${cost_${name}}")
  else()
    math(EXPR cost "${CMAKE_MATCH_1} * 20")
  endif()
  string(LENGTH "${cost}" digits)
  math(EXPR zeros "10 - ${digits}")
  string(REPEAT "0" ${zeros} pad)
  list(APPEND padded "${pad}${cost}|${name}")
endforeach()
list(SORT padded ORDER DESCENDING)

math(EXPR last "${TOTAL} - 1")
foreach(shard RANGE ${last})
  set(load_${shard} 0)
endforeach()
set(filter "")
foreach(entry IN LISTS padded)
  string(REGEX MATCH "^0*([0-9]+)\\|(.*)$" _ "${entry}")
  set(cost "${CMAKE_MATCH_1}")
  set(name "${CMAKE_MATCH_2}")
  set(lightest 0)
  foreach(shard RANGE ${last})
    if(load_${shard} LESS load_${lightest})
      set(lightest ${shard})
    endif()
  endforeach()
  math(EXPR load_${lightest} "${load_${lightest}} + ${cost}")
  if(lightest EQUAL INDEX)
    if(filter)
      string(APPEND filter ":")
    endif()
    string(APPEND filter "${name}.*")
  endif()
endforeach()
if(NOT filter)
  # More shards than suites: this one has nothing to run.
  set(filter "-*")
endif()

# The shard's temporary folders go in a folder of its own, removed when the
# shard ends however it ends: the fixtures that keep a league for the whole
# program never destroy it, nor does a test that crashes, and each run left
# their folders behind in memory.
if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
  set(temp_base "$ENV{TMPDIR}")
else()
  set(temp_base "/tmp")
endif()
# mktemp makes it atomically, so shards of two runs at once never share one.
execute_process(COMMAND mktemp -d "${temp_base}/fb-shard-${INDEX}-XXXXXXXX" OUTPUT_VARIABLE shard_temp
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE made)
if(NOT made EQUAL 0 OR NOT IS_DIRECTORY "${shard_temp}")
  message(FATAL_ERROR "RunTestShard: no temporary folder could be made in ${temp_base}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "TMPDIR=${shard_temp}" "${PROGRAM}" "--gtest_filter=${filter}"
                RESULT_VARIABLE result)
file(REMOVE_RECURSE "${shard_temp}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} shard ${INDEX} of ${TOTAL} failed (${result})")
endif()
