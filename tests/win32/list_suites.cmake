# Writes a CTest file with one test per GoogleTest suite of a Windows test program, each suite
# run whole in one process under Wine: starting Wine and its X server costs seconds, and
# running a suite's tests one program each would spend most of the run on that.
#   cmake -D exe=PROGRAM -D emulator=A|B|... -D prefix=NAME. -D properties=KEY|VALUE|...
#         -D out=FILE -P list_suites.cmake
string(REPLACE "|" ";" emulator "${emulator}")
string(REPLACE "|" ";" properties "${properties}")
execute_process(COMMAND ${emulator} "${exe}" --gtest_list_tests
  OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 300)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${exe} --gtest_list_tests failed (${status}):\n${listing}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(command "")
foreach(part IN LISTS emulator)
  string(APPEND command " [==[${part}]==]")
endforeach()
set(content "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.")
    set(name "${prefix}${CMAKE_MATCH_1}")
    string(APPEND content
      "add_test([==[${name}]==]${command} [==[${exe}]==] [==[--gtest_filter=${CMAKE_MATCH_1}.*]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES")
    foreach(item IN LISTS properties)
      string(APPEND content " [==[${item}]==]")
    endforeach()
    string(APPEND content ")\n")
  endif()
endforeach()
if(content STREQUAL "")
  message(FATAL_ERROR "${exe} listed no test:\n${listing}")
endif()
file(WRITE "${out}" "${content}")
