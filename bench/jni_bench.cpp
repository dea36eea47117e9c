// The cost of the JNI layer against the same JNI steps written by hand, on a
// Java method that builds and returns a short string:
// - a checked call through the injector on an attached thread, against
//   CallObjectMethodA plus ExceptionCheck;
// - the injector on a thread that is not attached (attach, call, detach),
//   against the same steps by hand, on one thread and on 8 at once.
// The VM runs in this process, started by main, without JNI checking.
// Ratios: run with --benchmark_repetitions=5
// --benchmark_enable_random_interleaving=true, and divide each injector
// figure by its hand-written anchor of the same repetition.
#include <benchmark/benchmark.h>
#include <jni.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "../tests/support/small_java_vm.h"
#include "zanqob/jni_calls.h"
#include "zanqob/jni_env_injector.h"

namespace {

// The name the injector gives a thread it attaches, so that both sides make
// the same Java thread.
char kThreadName[] = "<automatically attached by jpipe::JNIEnvInjector>";

struct Target {
  JavaVM* vm = nullptr;
  jobject fixture = nullptr;  // global
  jmethodID greeting = nullptr;
};

Target target;

JNIEnv* attachedEnv() {
  JNIEnv* env = nullptr;
  JavaVMAttachArgs args{JNI_VERSION_1_4, kThreadName, nullptr};
  target.vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args);
  return env;
}

// The measured side of both comparisons: the fixture's greeting by a checked
// call inside the injector.
void greetThroughInjector(const jpipe::JNIEnvInjector& inject) {
  inject([](JNIEnv* e) {
    jstring text = jpipe::callMethod<jstring>(e, target.fixture, target.greeting);
    benchmark::DoNotOptimize(text);
    e->DeleteLocalRef(text);
  });
}

void BM_PlainCallAttached(benchmark::State& state) {
  JNIEnv* env = attachedEnv();
  for (auto _ : state) {
    jobject text = env->CallObjectMethodA(target.fixture, target.greeting, nullptr);
    if (env->ExceptionCheck()) state.SkipWithError("the method threw");
    benchmark::DoNotOptimize(text);
    env->DeleteLocalRef(text);
  }
  target.vm->DetachCurrentThread();
}

void BM_InjectedCallAttached(benchmark::State& state) {
  attachedEnv();  // the injector finds the thread attached
  const jpipe::JNIEnvInjector inject(target.vm);
  for (auto _ : state) greetThroughInjector(inject);
  target.vm->DetachCurrentThread();
}

void BM_PlainAttachCallDetach(benchmark::State& state) {
  for (auto _ : state) {
    JNIEnv* env = nullptr;
    if (target.vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) == JNI_EDETACHED) {
      JavaVMAttachArgs args{JNI_VERSION_1_4, kThreadName, nullptr};
      target.vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args);
      jobject text = env->CallObjectMethodA(target.fixture, target.greeting, nullptr);
      if (env->ExceptionCheck()) env->ExceptionClear();
      benchmark::DoNotOptimize(text);
      env->DeleteLocalRef(text);
      target.vm->DetachCurrentThread();
    }
  }
}

void BM_InjectedAttachCallDetach(benchmark::State& state) {
  const jpipe::JNIEnvInjector inject(target.vm);
  for (auto _ : state) greetThroughInjector(inject);
}

BENCHMARK(BM_PlainCallAttached);
BENCHMARK(BM_InjectedCallAttached);
BENCHMARK(BM_PlainAttachCallDetach)->UseRealTime();
BENCHMARK(BM_InjectedAttachCallDetach)->UseRealTime();
BENCHMARK(BM_PlainAttachCallDetach)->Threads(8)->UseRealTime();
BENCHMARK(BM_InjectedAttachCallDetach)->Threads(8)->UseRealTime();

// The VM library and the fixture jar, as the test build wrote them down.
bool startVm() {
  std::ifstream paths(ZAN_TEST_BINARY_DIR "/tests/java_fixtures/paths.txt");
  std::string library;
  zantest::SmallJavaVmSettings settings;
  if (!std::getline(paths, library) || !std::getline(paths, settings.classPath)) {
    std::fprintf(stderr, "jni_bench: build the tests first (no fixture paths)\n");
    return false;
  }
  std::string why;
  target.vm = zantest::startSmallJavaVm(library.c_str(), why, settings);
  if (!target.vm) {
    std::fprintf(stderr, "jni_bench: %s\n", why.c_str());
    return false;
  }
  JNIEnv* env = nullptr;
  target.vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
  jclass cls = env->FindClass("zantest/JniFixture");
  if (!cls) {
    std::fprintf(stderr, "jni_bench: no fixture class\n");
    return false;
  }
  jobject fixture = env->NewObject(cls, env->GetMethodID(cls, "<init>", "()V"));
  target.fixture = env->NewGlobalRef(fixture);
  target.greeting = env->GetMethodID(cls, "greeting", "()Ljava/lang/String;");
  env->DeleteLocalRef(fixture);
  env->DeleteLocalRef(cls);
  // Every benchmark starts on a thread that is not attached.
  return target.vm->DetachCurrentThread() == JNI_OK;
}

}  // namespace

int main(int argc, char** argv) {
  if (!startVm()) return 1;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
