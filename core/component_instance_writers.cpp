#include "core/component_instance_writers.h"

zanLocalWriterHandler::zanLocalWriterHandler(zanOutputWriter writer)
    : handler_(writer ? zanMakeOutputHandler(writer) : zanOutputHandler_struct{nullptr, nullptr}),
      present_(writer != nullptr) {}
