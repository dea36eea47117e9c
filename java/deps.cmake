# The Java bridge compiles against the JNI headers only: the VM is the host's,
# found in the process at run time, so libjvm is never linked.
if(NOT DEFINED JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
  # Without a default-java link, the JDK is the one whose javac is on PATH.
  find_program(ZAN_JAVAC javac)
  if(ZAN_JAVAC)
    file(REAL_PATH ${ZAN_JAVAC} zan_javac_real)
    cmake_path(GET zan_javac_real PARENT_PATH zan_java_bin)
    cmake_path(GET zan_java_bin PARENT_PATH JAVA_HOME)
  endif()
endif()
# The VM library is looked up only for the tests that start a VM.
find_package(JNI REQUIRED OPTIONAL_COMPONENTS JVM)
target_include_directories(zanqob_impl PUBLIC ${JNI_INCLUDE_DIRS})
