# Installing the library for hosts: libzanqob.so with the stand-in libraries
# it loads, the exported headers and the native array headers they include,
# the packer, a CMake package (find_package(zanqob) gives zanqob::zanqob)
# and zanqob.pc.
include(CMakePackageConfigHelpers)

set(zan_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/zanqob)

# Installed libraries find each other beside themselves; the packer finds
# them one folder up.
get_property(zan_platform_targets GLOBAL PROPERTY ZAN_PLATFORM_TARGETS)
set_target_properties(zanqob ${zan_platform_targets} PROPERTIES INSTALL_RPATH "$ORIGIN")
set_target_properties(zanpack PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")

# The package's targets: the library and the stand-ins its interface links.
set(zan_interface_platform ry kit win)
set(zan_other_platform ${zan_platform_targets})
list(REMOVE_ITEM zan_other_platform ${zan_interface_platform})

install(TARGETS zanqob ${zan_interface_platform} EXPORT zanqobTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS ${zan_other_platform} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS zanpack RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

file(GLOB zan_exported_headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/include/zanqob/*.h)
install(FILES ${zan_exported_headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zanqob)
file(GLOB zan_array_headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/ry/*.h)
# The stand-in's failure hooks are for this project's tests only.
list(FILTER zan_array_headers EXCLUDE REGEX "/testing\\.h$")
install(FILES ${zan_array_headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/ry)

install(EXPORT zanqobTargets NAMESPACE zanqob:: DESTINATION ${zan_package_dir})
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/zanqobConfig.cmake.in
                              ${CMAKE_BINARY_DIR}/zanqobConfig.cmake
                              INSTALL_DESTINATION ${zan_package_dir})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/zanqobConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/zanqobConfig.cmake ${CMAKE_BINARY_DIR}/zanqobConfigVersion.cmake
        DESTINATION ${zan_package_dir})

# The prefix is found from the file's own place, so any install prefix holds.
file(RELATIVE_PATH ZAN_PC_UP /p/${CMAKE_INSTALL_LIBDIR}/pkgconfig /p)
string(REGEX REPLACE "/$" "" ZAN_PC_UP "${ZAN_PC_UP}")
configure_file(${CMAKE_SOURCE_DIR}/cmake/zanqob.pc.in ${CMAKE_BINARY_DIR}/zanqob.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/zanqob.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
