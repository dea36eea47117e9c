# A COM server module that registers itself by its Windows name; the same
# module under a file name that holds ".exe"; and a reader of registry keys
# that runs as a process of its own.
add_library(comreg_test_server MODULE ${ZAN_TEST_DIR}/test_server.cpp)
target_link_libraries(comreg_test_server PRIVATE zanqob)
set_target_properties(comreg_test_server PROPERTIES PREFIX "lib")

add_library(comreg_test_exe_named MODULE ${ZAN_TEST_DIR}/test_server.cpp)
target_link_libraries(comreg_test_exe_named PRIVATE zanqob)
set_target_properties(comreg_test_exe_named PROPERTIES PREFIX "lib" OUTPUT_NAME "comreg.exe.part")

add_executable(comreg_key_reader ${ZAN_TEST_DIR}/key_reader.cpp)
target_link_libraries(comreg_key_reader PRIVATE win)

add_dependencies(${ZAN_TEST_TARGET} comreg_test_server comreg_test_exe_named comreg_key_reader)
target_compile_definitions(${ZAN_TEST_TARGET} PRIVATE
  COMREG_TEST_SERVER="$<TARGET_FILE:comreg_test_server>"
  COMREG_TEST_EXE_NAMED="$<TARGET_FILE:comreg_test_exe_named>"
  COMREG_KEY_READER="$<TARGET_FILE:comreg_key_reader>")

# A program that looks components up and removes one, in a process of its
# own.
add_executable(comreg_component_tool ${ZAN_TEST_DIR}/component_tool.cpp)
target_link_libraries(comreg_component_tool PRIVATE zanqob)
target_include_directories(comreg_component_tool PRIVATE ${CMAKE_SOURCE_DIR}/tests)
add_dependencies(${ZAN_TEST_TARGET} comreg_component_tool)
target_compile_definitions(${ZAN_TEST_TARGET} PRIVATE
  COMREG_COMPONENT_TOOL="$<TARGET_FILE:comreg_component_tool>")
