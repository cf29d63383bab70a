# Builds the two layer probes of the test build in BUILD: the downward include must compile, the
# upward one must fail for its missing header (and for nothing else).
#   cmake -DBUILD=<build dir> -P cmake/LayerProbe.cmake
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target layer_probe_down
                RESULT_VARIABLE down OUTPUT_VARIABLE down_out ERROR_VARIABLE down_out)
if(NOT down EQUAL 0)
  message(FATAL_ERROR "a downward include did not compile:\n${down_out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target layer_probe_up
                RESULT_VARIABLE up OUTPUT_VARIABLE up_out ERROR_VARIABLE up_out)
if(up EQUAL 0)
  message(FATAL_ERROR "an upward include (core including game/ui/Home.h) compiled")
endif()
if(NOT up_out MATCHES "game/ui/Home\\.h")
  message(FATAL_ERROR "the upward include failed, but not for its header:\n${up_out}")
endif()
message(STATUS "layers: the downward include compiles, the upward one fails on game/ui/Home.h")
