# Builds each probe of the layers: a source of one library that includes one header.
# A header of the library's own layer or one below must compile; one of a layer above
# or beside it must fail for want of the header, which its library cannot see.
# Run as: cmake -DBUILD_DIR=... -DPROBES="lib:header:expect;..." -P check_layers.cmake
foreach(probe IN LISTS PROBES)
  string(REPLACE ":" ";" fields "${probe}")
  list(GET fields 0 layer)
  list(GET fields 1 header)
  list(GET fields 2 expect)
  string(MAKE_C_IDENTIFIER "${layer}_${header}" name)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target layer_probe_${name}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expect STREQUAL "builds" AND NOT status EQUAL 0)
    message(FATAL_ERROR "${layer} cannot include ${header}, a header of a layer below it:\n${out}")
  endif()
  if(expect STREQUAL "fails")
    if(status EQUAL 0)
      message(FATAL_ERROR "${layer} includes ${header}, a header of a layer above or beside it, and builds")
    endif()
    # g++ says "HEADER: No such file", clang "'HEADER' file not found".
    if(NOT out MATCHES "${header}(: No such file|' file not found)")
      message(FATAL_ERROR "the probe of ${layer} and ${header} failed for another reason:\n${out}")
    endif()
  endif()
  message(STATUS "${layer} + ${header}: ${expect}")
endforeach()
