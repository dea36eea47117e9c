// The archive runtime's name for the one descriptor owner.
#ifndef PKART_UNIQUE_FD_H
#define PKART_UNIQUE_FD_H

#include "win/unique_fd.h"

using pkartUniqueFd = winUniqueFd;

#endif
