# The manifest is parsed with Xerces-C; the binding library brings it too,
# but the manifest code includes its headers directly.
find_package(XercesC REQUIRED)
target_link_libraries(zanqob_impl PUBLIC XercesC::XercesC)
