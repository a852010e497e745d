# Builds the Windows zip: a folder NAME with the exe, Content/ beside it and
# README.txt (Windows line ends), packed as ZIP. Run with cmake -P and
# -DEXE= -DCONTENT= -DREADME= -DSTAGE= -DNAME= -DZIP=.
foreach(var EXE CONTENT README STAGE NAME ZIP)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "package_zip: ${var} is not set")
    endif()
endforeach()

set(dir "${STAGE}/${NAME}")
file(REMOVE_RECURSE "${STAGE}")
file(MAKE_DIRECTORY "${dir}")
file(COPY "${EXE}" DESTINATION "${dir}")
file(COPY "${CONTENT}" DESTINATION "${dir}")
file(READ "${README}" text)
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${dir}/README.txt" "${text}")

file(REMOVE "${ZIP}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${ZIP}" --format=zip "${NAME}"
                WORKING_DIRECTORY "${STAGE}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "package_zip: packing ${ZIP} failed: ${result}")
endif()
