/*
 * Builds one application with three local classes and walks the dictionary for those still in use.
 * The manager's entries are static state, so the test clears them both before and after.
 */
#include "objdict/object_dictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The walk that reports classes still in use: applications breadth-only,
// entries without an application skipped, classes with live objects that
// are neither abstract nor built in.
TEST(ObjectDictionary, WalkFindsTheLocalClassesWithLiveObjects) {
  ODApplicationManager::clear();
  ODApplication* app = ODApplicationManager::addApplication("component");
  ODApplicationManager::addPlaceholder();
  EXPECT_EQ(ODApplicationManager::addApplication("component"), app);
  ODClass* used = app->addLocalClass("Account");
  ODClass* idle = app->addLocalClass("Ledger");
  ODClass* builtin = app->addLocalClass("handle");
  EXPECT_EQ(app->addLocalClass("Account"), used);
  // Two created and one destroyed leaves one live object, so this class is the one reported.
  used->objectCreated();
  used->objectCreated();
  used->objectDestroyed();
  idle->objectCreated();
  idle->objectDestroyed();
  idle->objectDestroyed();  // never below zero
  builtin->setBuiltin(true);
  // Has a live object too, so only the built-in flag keeps it out of the result.
  builtin->objectCreated();

  std::vector<std::string> inUse;
  int entries = 0;
  for (ODBreadthOnlyIterator<ODApplicationEntry> a(ODApplicationManager::getApplications(), false); !a.done();
       a.next()) {
    ++entries;
    ODApplication* application = a.current()->getApplication();
    // The placeholder has no application; it is counted before this test, which is why two entries
    // are expected.
    if (!application) continue;
    for (ODBreadthOnlyIterator<ODClass> c(application->getLocalClasses(), false); !c.done(); c.next()) {
      ODClass* k = c.current();
      if (!k->isAbstract() && !k->isBuiltin() && k->liveObjectCount() > 0) inUse.push_back(k->name());
    }
  }
  EXPECT_EQ(entries, 2);
  EXPECT_EQ(inUse, std::vector<std::string>{"Account"});
  ODApplicationManager::clear();
  EXPECT_TRUE(ODApplicationManager::getApplications().empty());
}
