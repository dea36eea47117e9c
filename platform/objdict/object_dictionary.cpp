/*
 * Keeps the process-wide list of applications and their classes in one Dictionary, created on
 * first use and never freed. Owning vectors hold the objects, while parallel vectors of raw
 * pointers are what iteration walks, so both must grow together. addApplication, addPlaceholder
 * and clear change the list under the dictionary's mutex.
 */
#include "objdict/object_dictionary.h"

#include <mutex>

namespace {

struct Dictionary {
  std::mutex mutex;
  std::vector<std::unique_ptr<ODApplication>> apps;
  std::vector<std::unique_ptr<ODApplicationEntry>> entries;
  std::vector<ODApplicationEntry*> view;
};

Dictionary& dictionary() {
  static Dictionary* d = new Dictionary;  // outlives static destructors of users
  return *d;
}

}  // namespace

ODClass* ODApplication::addLocalClass(const std::string& name) {
  for (auto& c : classes_) {
    if (name == c->name()) return c.get();
  }
  classes_.push_back(std::make_unique<ODClass>(name));
  view_.push_back(classes_.back().get());
  return view_.back();
}

const std::vector<ODApplicationEntry*>& ODApplicationManager::getApplications() {
  return dictionary().view;
}

ODApplication* ODApplicationManager::addApplication(const std::string& name) {
  Dictionary& d = dictionary();
  std::lock_guard<std::mutex> lock(d.mutex);
  for (auto& a : d.apps) {
    if (name == a->name()) return a.get();
  }
  d.apps.push_back(std::make_unique<ODApplication>(name));
  // Growing a vector moves only the unique_ptrs, so pointers handed out earlier stay valid.
  d.entries.push_back(std::make_unique<ODApplicationEntry>(d.apps.back().get()));
  d.view.push_back(d.entries.back().get());
  return d.apps.back().get();
}

void ODApplicationManager::addPlaceholder() {
  Dictionary& d = dictionary();
  std::lock_guard<std::mutex> lock(d.mutex);
  d.entries.push_back(std::make_unique<ODApplicationEntry>(nullptr));
  d.view.push_back(d.entries.back().get());
}

void ODApplicationManager::clear() {
  Dictionary& d = dictionary();
  std::lock_guard<std::mutex> lock(d.mutex);
  // Borrowers go before owners: view points into entries, and entries point into apps.
  d.view.clear();
  d.entries.clear();
  d.apps.clear();
}
