#include "qdispatcher/dispatcher.h"

Qdispatcher* Qdispatcher::pDMain = nullptr;
