/*
 * Exercises the engine around script execution: its lock, per-instance data, the interpreter
 * thread, activations, globals, figures, start-up settings, the shutdown count and calls from
 * several threads. Much of this state belongs to the process and not to one instance, so tests
 * reset it, or compare with a starting value, to stay independent of their order. Lifetimes are
 * observed through counting deleters and by asking the loader whether a plug-in file is still
 * resident.
 */
#include <dlfcn.h>

#include <any>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <utility>

#include "engine_fixture.h"
#include "jqa/jvm_config_holder.h"
#include "qob/figures.h"
#include "qob/instance_data.h"
#include "qob/interpreter_thread.h"
#include "qob/mutex.h"
#include "qob/settings.h"
#include "qob/shutdown.h"
#include "ry/ry.h"

TEST(EngineMutex, IsReentrantForItsHolderAndExcludesOthersUntilFullyReleased) {
  qob_acquire_mutex();
  qob_acquire_mutex();
  std::atomic<bool> taken{false};
  std::thread other([&] {
    qob_acquire_mutex();
    taken = true;
    qob_release_mutex();
  });
  // The pause gives the other thread time to try the lock. If that thread starts late, taken is
  // still false, so slowness can hide a failure but cannot cause one.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_FALSE(taken);
  qob_release_mutex();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_FALSE(taken) << "one release of two must keep the lock";
  qob_release_mutex();
  other.join();
  EXPECT_TRUE(taken);
}

namespace {
// A value whose last copy counts its destruction.
std::shared_ptr<int> counted(int& destroyed) {
  // The deleter runs when the last copy of the pointer goes, so copies made inside std::any do not
  // count. The counter is held by reference and must outlive all copies.
  return std::shared_ptr<int>(new int(7), [&destroyed](int* p) {
    ++destroyed;
    delete p;
  });
}
}  // namespace

TEST_F(EngineTest, InstanceDataHoldsCopiesUntilClearDestroysThemOnce) {
  qobInstance* q = make();
  qobInstanceDataKey key("Slot");
  int destroyed = 0, replaced = 0;
  {
    auto value = counted(destroyed);
    EXPECT_TRUE(qob_add_instance_data(q, key, std::any(value)));
    // The refused value has no owner but this temporary, so it dies at the end of the statement
    // and replaced becomes 1.
    EXPECT_FALSE(qob_add_instance_data(q, key, std::any(counted(replaced))))
        << "add keeps an existing value";
  }
  EXPECT_EQ(replaced, 1);
  EXPECT_EQ(destroyed, 0) << "the store holds its own copy";
  std::any read;
  ASSERT_TRUE(qob_get_instance_data(q, qobInstanceDataKey("Slot"), read));
  EXPECT_EQ(*std::any_cast<std::shared_ptr<int>>(read), 7);
  // Gives up the copy that was read out. While it lived, replacing the stored value would leave
  // destroyed at 0.
  read.reset();

  int second = 0;
  EXPECT_TRUE(qob_set_instance_data(q, key, std::any(counted(second))));
  EXPECT_EQ(destroyed, 1) << "set replaces and destroys the old value";
  // The id is read before the detach because the data are cleared by id once the instance is gone.
  int id = q->GetID();
  detach(q);
  EXPECT_EQ(second, 0) << "the data outlive the instance until cleared";
  qob_clear_all_instance_data(id);
  EXPECT_EQ(second, 1);
  qob_clear_all_instance_data(id);
  EXPECT_EQ(second, 1) << "a second clear destroys nothing more";
}

TEST_F(EngineTest, ResetDropsEveryInstancesData) {
  qobInstance* a = make();
  qobInstance* b = make();
  int da = 0, db = 0;
  qob_set_instance_data(a, qobInstanceDataKey("k"), std::any(counted(da)));
  qob_set_instance_data(b, qobInstanceDataKey("k"), std::any(counted(db)));
  qob_reset_instance_data();
  EXPECT_EQ(da + db, 2);
  // The store is initialised again after a reset before the next lookup uses it.
  qob_init_instance_data();
  std::any none;
  EXPECT_FALSE(qob_get_instance_data(a, qobInstanceDataKey("k"), none));
}

// A value that a plug-in stored is destroyed by that plug-in's code, so the
// plug-ins of a detached instance stay loaded while its data live.
TEST_F(EngineTest, PlugInsOfADetachedInstanceStayLoadedUntilItsDataAreGone) {
  const std::string keeper = posixDir() + "/keep.vek";
  const std::string twice = posixDir() + "/twice.vek";
  std::filesystem::copy_file(QOB_TEST_KEEPER_PLUGIN, keeper);
  std::filesystem::copy_file(QOB_TEST_PLUGIN, twice);
  auto loaded = [](const std::string& file) {
    // RTLD_NOLOAD yields a handle only for a file that is already loaded, but that handle adds a
    // reference. It is closed at once, or the probe itself would keep the plug-in in memory.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
  };
  // Both endings run against the same plug-in file, so the second round also needs the file to
  // load again after it was unloaded.
  const std::pair<const char*, std::function<void(int)>> endings[] = {
      {"cleared", [](int id) { qob_clear_all_instance_data(id); }},
      {"reset",
       [](int) {
         qob_reset_instance_data();
         qob_init_instance_data();
       }},
  };
  for (const auto& [how, end] : endings) {
    SCOPED_TRACE(how);
    qobInstance* q = make();
    int destroyed = 0;
    // The any holds an int*, the exact type the plug-in casts to; std::any_cast throws on a
    // different one.
    qob_set_instance_data(q, qobInstanceDataKey("KeeperCount"), std::any(&destroyed));
    run(q, "keep");
    const int id = q->GetID();
    detach(q);
    EXPECT_TRUE(loaded(keeper));
    EXPECT_EQ(destroyed, 0);
    end(id);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(loaded(keeper)) << "the plug-in goes with the data";
  }

  qobInstance* q = make();
  EXPECT_EQ(value(q, "twice(2)"), "4");
  detach(q);
  EXPECT_FALSE(loaded(twice)) << "an instance without data leaves nothing behind";
}

TEST(EngineInterpreterThread, RunsWorkOnItsOwnThreadAndPassesResultsAndErrorsBack) {
  std::thread::id caller = std::this_thread::get_id();
  std::thread::id seen;
  // A result of 2^40 does not fit in 32 bits, so narrowing on the way back would show.
  EXPECT_EQ(qob_invoke_on_interpreter_thread([&] {
              seen = std::this_thread::get_id();
              return int64_t{1} << 40;
            }),
            int64_t{1} << 40);
  EXPECT_NE(seen, caller);
  EXPECT_EQ(seen, qob_interpreter_thread_id());
  // Work handed over from the interpreter thread itself runs at once
  // instead of waiting for itself.
  EXPECT_EQ(qob_invoke_on_interpreter_thread([] {
              return qob_invoke_on_interpreter_thread([] { return int64_t{5}; }) + 1;
            }),
            6);
  // The return type is spelled out because a lambda that only throws would be deduced to return
  // void.
  EXPECT_THROW(qob_invoke_on_interpreter_thread([]() -> int64_t { throw std::runtime_error("x"); }),
               std::runtime_error);
}

TEST_F(EngineTest, ActivationsChooseTheActiveInstanceAndDetachForgetsIt) {
  qobInstance* a = make();
  qobInstance* b = make();
  EXPECT_NE(a->GetID(), b->GetID());
  EXPECT_EQ(qobInstance::GetQOB(), b) << "a new instance is active";
  EXPECT_EQ(qob_get_qob(a->GetID()), a);
  // Construction leaves the activations a, b. Pushing a gives a, b, a, and popping it gives a, b
  // again. The later pop of b leaves a on top, and b then has no activation for a second pop.
  EXPECT_TRUE(a->PushActivation());
  EXPECT_EQ(qobInstance::GetQOB(), a);
  EXPECT_TRUE(a->PopActivation());
  EXPECT_EQ(qobInstance::GetQOB(), b);
  EXPECT_EQ(Qdispatcher::pDMain, a->GetDispatcher()) << "the first instance holds the main dispatcher";
  int idB = b->GetID();
  EXPECT_TRUE(b->PopActivation());
  EXPECT_FALSE(b->PopActivation());
  EXPECT_EQ(qobInstance::GetQOB(), a);
  detach(b);
  EXPECT_EQ(qob_get_qob(idB), nullptr);
  detach(a);
  EXPECT_EQ(qobInstance::GetQOB(), nullptr);
  EXPECT_EQ(Qdispatcher::pDMain, nullptr);
}

TEST_F(EngineTest, GlobalsAreSharedBetweenHostAndScriptCode) {
  qobInstance* q = make();
  ryArray* five = ryCreateDoubleScalar(5);
  ASSERT_TRUE(q->SetGlobalVariable("limit", five));
  // The host's array is destroyed before the script runs, so the global must not depend on it.
  ryDestroyArray(five);
  write("uselimit.q", "function y = uselimit\nglobal limit\ny = limit * 2;\nlimit = 1;\n");
  // y is computed from the host's 5 before the script sets limit to 1, which the host reads back
  // below.
  EXPECT_EQ(value(q, "uselimit"), "10");
  const ryArray* now = nullptr;
  ASSERT_TRUE(q->GetGlobalVariable("limit", &now));
  EXPECT_EQ(ryGetPr(now)[0], 1);
  EXPECT_FALSE(q->GetGlobalVariable("unset", &now));
}

TEST_F(EngineTest, FigureQueriesCountOpenFiguresByVisibility) {
  // Figures left open by an earlier test would shift the counts.
  qob_kill_all_figures();
  qobInstance* q = make();
  const char* invisible = "findobj(allchild(0), 'flat', 'Type', 'figure', 'visible', 'off');";
  const char* visible = "findobj(allchild(0), 'flat', 'Type', 'figure', 'visible', 'on');";
  auto count = [&](const char* text) {
    ryArray* out = nullptr;
    ryArray* arg = ryCreateString(text);
    bool ok = q->CallZELCORFunction("eval", 1, &out, 1, &arg);
    ryDestroyArray(arg);
    // 999 stands for a failed call or a missing output and matches none of the expected counts.
    size_t n = ok && out ? ryGetNumberOfElements(out) : 999;
    ryDestroyArray(out);
    return n;
  };
  EXPECT_EQ(count(visible), 0u);
  run(q, "a = figure; b = figure('Visible', 'off'); c = figure('visible', 'off');");
  EXPECT_EQ(count(visible), 1u);
  EXPECT_EQ(count(invisible), 2u);
  EXPECT_EQ(qob_figure_count(), 3);
  // Only a is visible, so the wait ends with it gone while the hidden b and c stay open. Closing b
  // then leaves one.
  qob_wait_for_figures_to_die();
  EXPECT_EQ(count(visible), 0u);
  run(q, "close(b)");
  EXPECT_EQ(count(invisible), 1u);
  qob_kill_all_figures();
  EXPECT_EQ(qob_figure_count(), 0);
}

TEST(EngineSettings, StartUpIsRecordedAndCommandLineOptionsAnswerTheQueries) {
  qob::reset_startup_settings();
  EXPECT_TRUE(qob::isJVMEnabled());
  EXPECT_EQ(qob::get_logfile(), nullptr);
  qob::set_runtime_variant(3);
  qob::set_jqa_support_level(5);
  qob::set_toolboxcache_disabled(true);
  const char* args[] = {"-nojvm", "-logfile", "session.log", "-nodisplay", "-other"};
  // The entry after -logfile is taken as its value. The unknown -other changes no checked setting
  // but is still recorded, so all five entries are counted below.
  qob::apply_commandline_args(5, args);
  EXPECT_FALSE(qob::isJVMEnabled());
  EXPECT_TRUE(qob::isNoDisplaySet());
  EXPECT_STREQ(qob::get_logfile(), "session.log");
  qob::startup_settings s = qob::get_startup_settings();
  EXPECT_EQ(s.runtime_variant, 3);
  EXPECT_EQ(s.jqa_support_level, 5);
  EXPECT_TRUE(s.toolboxcache_disabled);
  EXPECT_EQ(s.commandline_args.size(), 5u);
  const char* dangling[] = {"-logfile"};
  qob::apply_commandline_args(1, dangling);  // no name follows: nothing read past the list
  EXPECT_STREQ(qob::get_logfile(), "session.log");
  qob::reset_startup_settings();
}

TEST(EngineShutdown, EachUninhibitWithdrawsOneInhibitAndNeverGoesBelowZero) {
  int base = qob_shutdown_inhibit_count();
  qob_inhibit_shutdown();
  qob_inhibit_shutdown();
  EXPECT_EQ(qob_shutdown_inhibit_count(), base + 2);
  qob_uninhibit_shutdown();
  qob_uninhibit_shutdown();
  EXPECT_EQ(qob_shutdown_inhibit_count(), base);
  // With a base above zero, an extra call would withdraw an inhibit that belongs to other code, so
  // the floor is tested only from zero.
  if (base == 0) {
    qob_uninhibit_shutdown();
    EXPECT_EQ(qob_shutdown_inhibit_count(), 0);
  }
}

TEST_F(EngineTest, ConstructionWithoutReadersIsRefusedAndLeavesThemToTheCaller) {
  qobOptions options;
  auto* reader = new zantest::DiskScriptReader;
  EXPECT_THROW(qobInstance(options, reader, nullptr), qobInstantiationError);
  delete reader;  // still ours: no double free
  auto* plugins = new VekFileReader;
  EXPECT_THROW(qobInstance(options, nullptr, plugins), qobInstantiationError);
  delete plugins;
}

TEST_F(EngineTest, CallsFromManyThreadsAndFromTheInterpreterThreadAreSerialised) {
  // The script reads and writes counter in separate statements, so two interleaved calls could
  // both see the same value and lose a step.
  write("bump.q", "function n = bump\nglobal counter\nif isempty(counter), counter = 0; end\ncounter = counter + 1;\nn = counter;\n");
  qobInstance* q = make();
  // Returns the counter after the call, or -1 if the call failed.
  auto bump = [q] {
    ryArray* out = nullptr;
    bool ok = q->CallZELCORFunction("bump", 1, &out, 0, nullptr);
    double n = ok ? ryGetPr(out)[0] : -1;
    ryDestroyArray(out);
    return n;
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 50; ++i) bump();
    });
  }
  // The threads use bump by reference, so they are joined before it goes out of scope.
  for (auto& t : threads) t.join();
  // The main function runner frees a call's outputs on the interpreter
  // thread; a whole call works there too.
  int64_t there = qob_invoke_on_interpreter_thread([&] { return static_cast<int64_t>(bump()); });
  // Four threads of 50 calls make 200, and this call is the 201st. A lost or failed call would
  // give a smaller number.
  EXPECT_EQ(there, 201);
}

namespace {
// Claims to have a virtual machine while handing out null for it, so the query can be tested
// without starting Java.
class RunningVM : public jqa::JavaVMConfig {
 public:
  bool hasJavaVM() const override { return true; }
  jclass loadOpaqueJavaInterface(const char*, const char*) const override { return nullptr; }
  JavaVM* getJavaVM() const override { return nullptr; }
  std::string jvmLocation() const override { return ""; }
};
}  // namespace

TEST(EngineSettings, JavaCountsAsInitialisedOnceAConfigurationWithAVMIsInstalled) {
  qob::reset_startup_settings();
  EXPECT_FALSE(qob::get_java_initialized());
  qljSetJVMConfig(std::make_shared<RunningVM>());
  EXPECT_TRUE(qob::get_java_initialized());
  // Takes the process-wide configuration away again, so that the next answer rests on the flag set
  // by hand.
  qljSetJVMConfig(nullptr);
  qob::set_java_initialized(true);
  EXPECT_TRUE(qob::get_java_initialized());
  qob::reset_startup_settings();
}
