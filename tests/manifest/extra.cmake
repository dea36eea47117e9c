# Fuzz targets of the manifest loader and of the archive data-block reader,
# each with its seed corpus in the folder <target>_corpus beside its source.
zan_fuzz_target(manifest_loader_fuzz ${ZAN_TEST_DIR}/manifest_loader_fuzz.cpp)
zan_fuzz_target(data_block_fuzz ${ZAN_TEST_DIR}/data_block_fuzz.cpp)

# The end-to-end test packs folders with the packer.
if(TARGET zanpack AND TARGET ${ZAN_TEST_TARGET})
  add_dependencies(${ZAN_TEST_TARGET} zanpack)
endif()
