# The sparse construction benchmark measures against CXSparse and Eigen in
# the same run; both are required, so that an anchor never drops out quietly.
find_path(ZAN_CXSPARSE_INCLUDE suitesparse/cs.h REQUIRED)
find_library(ZAN_CXSPARSE_LIBRARY cxsparse REQUIRED)
find_package(Eigen3 3.3 REQUIRED NO_MODULE)
target_include_directories(sparse_build_bench PRIVATE ${ZAN_CXSPARSE_INCLUDE})
target_link_libraries(sparse_build_bench PRIVATE ${ZAN_CXSPARSE_LIBRARY} Eigen3::Eigen)
