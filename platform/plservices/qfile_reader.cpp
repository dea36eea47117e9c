#include "plservices/qfile_reader.h"

QfileReader::QfileReader() = default;
QfileReader::~QfileReader() = default;
