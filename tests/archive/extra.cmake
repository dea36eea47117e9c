# A library module named after a component, found among the loaded modules.
add_library(archive_drcalc SHARED ${ZAN_TEST_DIR}/library_module.cpp)
set_target_properties(archive_drcalc PROPERTIES
  OUTPUT_NAME drcalc
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/archive_modules)
add_dependencies(${ZAN_TEST_TARGET} archive_drcalc)
target_compile_definitions(${ZAN_TEST_TARGET} PRIVATE
  ARCHIVE_LIBRARY_MODULE="$<TARGET_FILE:archive_drcalc>")

# Test archives are made with the packer.
target_link_libraries(${ZAN_TEST_TARGET} PRIVATE zanpack_lib)
