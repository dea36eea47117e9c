// The two component categories of generated components and the category
// manager's register interface, opened for one operation at a time.
#ifndef ZANQOB_COMREG_COMPONENT_CATEGORIES_H
#define ZANQOB_COMREG_COMPONENT_CATEGORIES_H

#include "win/com_objects.h"

namespace zan {

// Spreadsheet add-in components and COM components: fixed, and the same in
// registration, lookup and removal.
extern const CATID XLComponentCategory;
extern const CATID COMComponentCategory;

// The manager's register interface for one operation.  Creation that finds
// no apartment initialises a single-threaded one and tries once more; the
// apartment made here is left again when the object goes, so the thread's
// COM state is as it was.
class CategoryRegister {
 public:
  CategoryRegister();
  ~CategoryRegister();
  CategoryRegister(const CategoryRegister&) = delete;
  CategoryRegister& operator=(const CategoryRegister&) = delete;

  // S_OK when the interface is held, else why not.
  HRESULT status() const { return status_; }
  ICatRegister* operator->() const { return manager_; }

 private:
  ICatRegister* manager_ = nullptr;
  bool initialised_ = false;
  HRESULT status_;
};

// The category's key under "Component Categories\" opens for reading.
bool ComponentCategoryKeyExists(const CATID& category);
// Registers the category with its description in locale 1033 (an empty one
// for null).
HRESULT RegisterComponentCategory(const CATID& category, const OLECHAR* description);
// Marks the class as implementing the category, or takes the mark away.
HRESULT SetClassImplementedCategory(const CATID& category, const CLSID& clsid, bool mark);

}  // namespace zan

#endif
