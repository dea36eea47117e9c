# zan_jni_headers(TARGET): the JDK's JNI headers for a target that reaches
# the host's VM only through the pointers it hands out (never libjvm).
function(zan_jni_headers target)
  file(GLOB jdk_includes /usr/lib/jvm/*/include)
  find_path(ZAN_JNI_INCLUDE_DIR jni.h
            HINTS $ENV{JAVA_HOME}/include
            PATHS /usr/lib/jvm/default-java/include ${jdk_includes}
            REQUIRED)
  target_include_directories(${target} PUBLIC ${ZAN_JNI_INCLUDE_DIR} ${ZAN_JNI_INCLUDE_DIR}/linux)
endfunction()
