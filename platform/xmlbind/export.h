// Marks what the binding library exports; the library's users are built with
// hidden visibility, and its exception must keep one identity across modules.
#ifndef XMLBIND_EXPORT_H
#define XMLBIND_EXPORT_H

#define XMLBIND_API __attribute__((visibility("default")))

#endif
