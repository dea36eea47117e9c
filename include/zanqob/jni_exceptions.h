// The family of JNI failures that the Java bridge raises and a host catches.
//
// Every class derives from jpipe::Exception, a std::runtime_error; none is a
// std::bad_alloc.  The JNI support library sets the texts: a default-made
// object carries the text of its root (Exception, BadAllocError or
// NewGlobalRefError).  This library exports, for every class, the copy
// constructor, copy assignment, destructor and virtual table, and the
// default constructors of the classes whose root text they carry: the
// header defines them, and the library carries them as every library that
// includes it does.
#ifndef ZANQOB_JNI_EXCEPTIONS_H
#define ZANQOB_JNI_EXCEPTIONS_H

#include "jpipe/exception.h"

#endif
