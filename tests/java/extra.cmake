# Stand-in VM libraries, each named libjvm.so in a folder of its own (one
# with another name), a plain module, and a host that starts a real VM.

function(zan_java_fake_jvm target folder output_name)
  add_library(${target} MODULE ${ZAN_TEST_DIR}/fake_jvm.cpp)
  target_include_directories(${target} PRIVATE ${JNI_INCLUDE_DIRS})
  target_compile_definitions(${target} PRIVATE ${ARGN})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${output_name}
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/java_fakes/${folder})
  add_dependencies(${ZAN_TEST_TARGET} ${target})
endfunction()

zan_java_fake_jvm(java_fake_jvm_create_only create_only jvm FAKE_JVM_CREATE)
zan_java_fake_jvm(java_fake_jvm_get_created_only get_created_only jvm
                  FAKE_JVM_GET_CREATED FAKE_JVM_RUNNING=1)
zan_java_fake_jvm(java_fake_jvm_idle idle jvm
                  FAKE_JVM_CREATE FAKE_JVM_GET_CREATED FAKE_JVM_RUNNING=0)
zan_java_fake_jvm(java_fake_jvm_running running jvm
                  FAKE_JVM_CREATE FAKE_JVM_GET_CREATED FAKE_JVM_RUNNING=1)
zan_java_fake_jvm(java_fake_jvm_other_name other_name notjvm
                  FAKE_JVM_CREATE FAKE_JVM_GET_CREATED FAKE_JVM_RUNNING=1)

add_library(java_probe_module MODULE ${ZAN_TEST_DIR}/probe_module.cpp)
add_dependencies(${ZAN_TEST_TARGET} java_probe_module)

add_executable(java_running_vm_host ${ZAN_TEST_DIR}/running_vm_host.cpp
                                    ${ZAN_TEST_DIR}/java_test_support.cpp)
target_link_libraries(java_running_vm_host PRIVATE zanqob_impl)
target_include_directories(java_running_vm_host PRIVATE ${CMAKE_SOURCE_DIR}/tests)
add_dependencies(${ZAN_TEST_TARGET} java_running_vm_host)

# The JDK's own VM library; the test that starts a VM skips when it is absent.
if(JAVA_JVM_LIBRARY)
  set(zan_java_jvm_library ${JAVA_JVM_LIBRARY})
else()
  set(zan_java_jvm_library /usr/lib/jvm/default-java/lib/server/libjvm.so)
endif()

target_compile_definitions(${ZAN_TEST_TARGET} PRIVATE
  JAVA_TEST_FAKE_CREATE_ONLY="$<TARGET_FILE:java_fake_jvm_create_only>"
  JAVA_TEST_FAKE_GET_CREATED_ONLY="$<TARGET_FILE:java_fake_jvm_get_created_only>"
  JAVA_TEST_FAKE_IDLE="$<TARGET_FILE:java_fake_jvm_idle>"
  JAVA_TEST_FAKE_RUNNING="$<TARGET_FILE:java_fake_jvm_running>"
  JAVA_TEST_FAKE_OTHER_NAME="$<TARGET_FILE:java_fake_jvm_other_name>"
  JAVA_TEST_PROBE_MODULE="$<TARGET_FILE:java_probe_module>"
  JAVA_TEST_VM_HOST="$<TARGET_FILE:java_running_vm_host>"
  JAVA_TEST_JVM_LIBRARY="${zan_java_jvm_library}")

# The JNI layer against the JDK's own VM, started once in a test program of
# its own (tests_java itself runs without a VM).  The Java fixtures are
# compiled at build time.
find_package(Java 11 COMPONENTS Development)
if(Java_FOUND AND EXISTS ${zan_java_jvm_library})
  include(UseJava)
  file(GLOB_RECURSE zan_java_vm_fixture_sources CONFIGURE_DEPENDS
       ${ZAN_TEST_DIR}/vm/fixtures/*.java)
  set(zan_java_fixture_dir ${CMAKE_BINARY_DIR}/tests/java_fixtures)
  add_jar(java_vm_fixtures SOURCES ${zan_java_vm_fixture_sources}
          OUTPUT_NAME jni_fixtures OUTPUT_DIR ${zan_java_fixture_dir})
  get_target_property(zan_java_vm_fixtures_jar java_vm_fixtures JAR_FILE)

  # Runtime roots whose Java side fails: no jars at all; a manager that
  # throws; a manager without its method; a jqa.jar without the interface
  # class.
  set(zan_java_roots ${CMAKE_BINARY_DIR}/tests/java_roots)
  file(MAKE_DIRECTORY ${zan_java_roots}/no_jars)
  # zan_java_root_jar(TARGET ROOT JAR SOURCE_DIR): ROOT/java/jar/JAR.jar of
  # the Java sources below SOURCE_DIR.
  function(zan_java_root_jar target root jar source_dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${source_dir}/*.java)
    add_jar(${target} SOURCES ${sources} OUTPUT_NAME ${jar}
            OUTPUT_DIR ${zan_java_roots}/${root}/java/jar)
  endfunction()
  zan_java_root_jar(java_root_throwing_manager throwing_manager util
                    ${ZAN_TEST_DIR}/vm/roots/throwing_manager)
  zan_java_root_jar(java_root_manager_without_method manager_without_method util
                    ${ZAN_TEST_DIR}/vm/roots/manager_without_method)
  zan_java_root_jar(java_root_no_interface_util no_interface util
                    ${CMAKE_SOURCE_DIR}/platform/jqa/java/util)
  zan_java_root_jar(java_root_no_interface_jqa no_interface jqa
                    ${ZAN_TEST_DIR}/vm/roots/no_interface)

  file(GLOB zan_java_vm_sources CONFIGURE_DEPENDS ${ZAN_TEST_DIR}/vm/*.cpp)
  add_executable(tests_java_vm ${zan_java_vm_sources})
  add_dependencies(tests_java_vm java_vm_fixtures java_root_throwing_manager
                   java_root_manager_without_method
                   java_root_no_interface_util java_root_no_interface_jqa)
  target_link_libraries(tests_java_vm PRIVATE zanqob_impl GTest::gtest GTest::gtest_main)
  target_include_directories(tests_java_vm PRIVATE ${CMAKE_SOURCE_DIR}/tests ${JNI_INCLUDE_DIRS})
  target_compile_definitions(tests_java_vm PRIVATE
    JAVA_TEST_JVM_LIBRARY="${zan_java_jvm_library}"
    JAVA_VM_TEST_FIXTURES_JAR="${zan_java_vm_fixtures_jar}"
    JAVA_TEST_RUNTIME_ROOT="${ZAN_JAVA_RUNTIME_ROOT}"
    JAVA_TEST_FAILING_ROOTS="${zan_java_roots}")
  # The VM's threads outlive the leak checker's look at exit; its signal
  # handlers replace the sanitizers' own.
  gtest_discover_tests(tests_java_vm DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 300
                       ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::detect_leaks=0")

  # Where the JNI benchmark finds the VM library and the fixture classes.
  file(WRITE ${zan_java_fixture_dir}/paths.txt
       "${zan_java_jvm_library}\n${zan_java_vm_fixtures_jar}\n")
endif()

add_test(NAME java.jni_layer_exports
         COMMAND bash ${ZAN_TEST_DIR}/check_jni_exports.sh $<TARGET_FILE:zanqob> $<TARGET_FILE:jpipe>)
