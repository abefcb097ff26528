# Writes the gzipped manual page OUT of PROGRAM from its own --help with help2man.
# With SUBCOMMANDS, every command that `PROGRAM --help` lists under "Commands:" adds its
# own --help to the page, so a new subcommand appears without a change here.
# cmake -DHELP2MAN=... -DPROGRAM=... -DNAME="one line" -DVERSION=... -DOUT=x.1.gz
#       [-DSUBCOMMANDS=ON] -P man_page.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(work "${OUT}" DIRECTORY)
get_filename_component(page "${OUT}" NAME_WE)
set(include)
if(SUBCOMMANDS)
  execute_process(COMMAND "${PROGRAM}" --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --help failed")
  endif()
  string(REGEX MATCH "Commands:\n(.*)" listing "${help}")
  string(REGEX MATCHALL "\n  [a-z][a-z-]*  " names "\n${CMAKE_MATCH_1}")
  set(text "[COMMAND OPTIONS]\n")
  foreach(entry IN LISTS names)
    string(STRIP "${entry}" command)
    execute_process(COMMAND "${PROGRAM}" ${command} --help OUTPUT_VARIABLE usage RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${PROGRAM} ${command} --help failed")
    endif()
    # Shown as typed: backslashes escaped, no line may start a roff request.
    string(REPLACE "\\" "\\e" usage "${usage}")
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" usage "${usage}")
    string(APPEND text ".SS ${command}\n.nf\n${usage}.fi\n")
  endforeach()
  file(WRITE "${work}/${page}.h2m" "${text}")
  set(include "--include=${work}/${page}.h2m")
endif()

execute_process(
  COMMAND "${HELP2MAN}" --no-info --section=1 "--name=${NAME}" "--version-string=${VERSION}"
          ${include} "--output=${work}/${page}.1" "${PROGRAM}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "help2man failed for ${PROGRAM}")
endif()
execute_process(COMMAND gzip -9nf "${work}/${page}.1" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip failed for ${work}/${page}.1")
endif()
