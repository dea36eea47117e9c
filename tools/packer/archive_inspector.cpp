#include "packer/archive_inspector.h"

#include <ostream>

#include "archive/data_block.h"
#include "packer/packer_error.h"

namespace zanpack {

namespace {

std::string upToNul(const std::string& text) { return text.substr(0, text.find('\0')); }

}  // namespace

void inspectArchive(const std::string& archive, std::ostream& out) {
  zanPkaDataBlock block = zanReadPkaDataBlock(archive.c_str());
  if (zanPkaDataBlockUuid(block).empty()) {
    throw Error("'" + archive + "' has no readable data block");
  }
  out << "size: " << block.size << "\n"
      << "version: " << upToNul(block.version) << "\n"
      << "runtime: " << upToNul(block.major) << "." << upToNul(block.minor) << "\n"
      << "uuid: " << zanPkaDataBlockUuid(block) << "\n"
      << "start message: " << upToNul(block.startMessage) << "\n"
      << "complete message: " << upToNul(block.completeMessage) << "\n";
}

}  // namespace zanpack
