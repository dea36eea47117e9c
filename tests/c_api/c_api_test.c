/* Proves the exported C interface usable from plain C. */
#include "zanqob/error_info.h"

#include <stdio.h>

int main(void) {
  printf("c api: headers compile as C\n");
  return 0;
}
