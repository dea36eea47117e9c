# A library module named after a component, found among the loaded modules.
add_library(dirroad_drcalc SHARED ${ZAN_TEST_DIR}/library_module.cpp)
set_target_properties(dirroad_drcalc PROPERTIES
  OUTPUT_NAME drcalc
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/dirroad_modules)
add_dependencies(${ZAN_TEST_TARGET} dirroad_drcalc)
target_compile_definitions(${ZAN_TEST_TARGET} PRIVATE
  DIRROAD_LIBRARY_MODULE="$<TARGET_FILE:dirroad_drcalc>")

# Test archives are made with the packer.
target_link_libraries(${ZAN_TEST_TARGET} PRIVATE zanpack_lib)
