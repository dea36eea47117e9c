// How the sample host shows a function's results.
#ifndef SAMPLE_HOST_RESULT_PRINTER_H
#define SAMPLE_HOST_RESULT_PRINTER_H

#include <ostream>
#include <string>

#include "ry/types.h"

// "name = value": numbers as rows (rows separated by "; "), logicals as
// true/false, texts in quotes; other kinds by class and size.
void printResult(std::ostream& out, const std::string& name, const ryArray* value);

#endif
