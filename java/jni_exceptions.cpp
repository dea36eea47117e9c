// The family's members that the library exports; the roots' default
// constructors, which set the texts, are the JNI support library's.
#include "zanqob/jni_exceptions.h"

JPIPE_EXCEPTION_SUBCLASSES(JPIPE_DEFINE_DEFAULT_CONSTRUCTOR, JPIPE_NO_DEFINITION)
JPIPE_EXCEPTION_FAMILY(JPIPE_DEFINE_EXCEPTION_MEMBERS)
