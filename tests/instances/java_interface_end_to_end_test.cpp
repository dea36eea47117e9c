// A component in a host that runs a Java VM loads the environment's Java
// interface class with its own Java class path, through the engine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "instances/component_instance_fixture.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace {

TEST(JavaInterfaceEndToEnd, AScriptLoadsTheInterfaceWithItsInstancesClassPath) {
  if (!zantest::exists(INSTANCES_JVM_LIBRARY)) GTEST_SKIP() << "no Java VM library";
  zantest::TempDir scratch;
  itest::ComponentSpec spec;
  spec.uuid = itest::freshUuid("javaface");
  spec.name = "javaface";
  spec.classPath = {spec.uuid + "/app.jar"};
  spec.files["app.jar"] = "not read";
  spec.files["javaface.q"] = "function javaface\n";
  spec.files["javatext.q"] = "function t = javatext\nt = javainterface();\n";
  const std::string archive = scratch / "javaface.pka";
  itest::packComponent(spec, scratch / "javaface", archive);

  zantest::EnvChanges env = zantest::settingVariables(
      {"QOBROOT=" + std::string(INSTANCES_JAVA_RUNTIME_ROOT),
       "QOB_CACHE_ROOT=" + zantest::toSys(scratch / "cacheroot"),
       "XDG_CONFIG_HOME=" + (scratch / "config")});
  // The VM's threads outlive the leak checker's look at exit.
  const char* asan = std::getenv("ASAN_OPTIONS");
  env.remove.push_back("ASAN_OPTIONS");
  env.add.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
                    "detect_leaks=0");
  const zantest::ProgramRun host =
      zantest::runProgram({JAVA_INSTANCE_HOST, INSTANCES_JVM_LIBRARY, archive, "javatext"}, env);
  ASSERT_EQ(host.exitCode, 0) << host.err;
  // The class path reached Java in POSIX form: the extracted jar in the cache.
  const std::string head = "installed\njava: class path=" + (scratch / "cacheroot") + "/";
  const std::string tail = "/" + spec.uuid + "/app.jar;library path=\nended\n";
  EXPECT_EQ(host.out.substr(0, head.size()), head) << host.out;
  ASSERT_GE(host.out.size(), tail.size());
  EXPECT_EQ(host.out.substr(host.out.size() - tail.size()), tail) << host.out;
  EXPECT_EQ(host.err, "");
}

}  // namespace
