// The object dictionary: the applications loaded in the process and their
// local classes, each with a count of live objects.  Iteration is by
// breadth-only iterators over a level of the dictionary.
#ifndef OBJDICT_OBJECT_DICTIONARY_H
#define OBJDICT_OBJECT_DICTIONARY_H

#include <memory>
#include <string>
#include <vector>

class ODClass {
 public:
  explicit ODClass(std::string name) : name_(std::move(name)) {}
  const char* name() const { return name_.c_str(); }
  // An abstract class or one built into the runtime is never "in use".
  bool isAbstract() const { return abstract_; }
  bool isBuiltin() const { return builtin_; }
  int liveObjectCount() const { return live_; }

  void setAbstract(bool value) { abstract_ = value; }
  void setBuiltin(bool value) { builtin_ = value; }
  void objectCreated() { ++live_; }
  void objectDestroyed() {
    if (live_ > 0) --live_;
  }

 private:
  std::string name_;
  bool abstract_ = false;
  bool builtin_ = false;
  int live_ = 0;
};

class ODApplication {
 public:
  explicit ODApplication(std::string name) : name_(std::move(name)) {}
  const char* name() const { return name_.c_str(); }
  const std::vector<ODClass*>& getLocalClasses() const { return view_; }
  // The class of that name, made on first request.
  ODClass* addLocalClass(const std::string& name);

 private:
  std::string name_;
  std::vector<std::unique_ptr<ODClass>> classes_;
  std::vector<ODClass*> view_;
};

// One entry of the application list; an entry may be a placeholder that
// holds no application (an application being loaded or unloaded).
class ODApplicationEntry {
 public:
  explicit ODApplicationEntry(ODApplication* app) : app_(app) {}
  ODApplication* getApplication() const { return app_; }

 private:
  ODApplication* app_;
};

class ODApplicationManager {
 public:
  static const std::vector<ODApplicationEntry*>& getApplications();
  // The application of that name, made on first request.
  static ODApplication* addApplication(const std::string& name);
  // A placeholder entry without an application.
  static void addPlaceholder();
  // Forgets every application (for tests).
  static void clear();
};

// Visits one level of a list in order.  The second argument asks for a
// descent into nested levels, which this dictionary does not have.
template <class T>
class ODBreadthOnlyIterator {
 public:
  ODBreadthOnlyIterator(const std::vector<T*>& items, bool descend) : items_(items) {
    (void)descend;
  }
  bool done() const { return index_ >= items_.size(); }
  T* current() const { return items_[index_]; }
  void next() { ++index_; }

 private:
  const std::vector<T*>& items_;
  size_t index_ = 0;
};

#endif
