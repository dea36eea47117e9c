#include "packer/command_line.h"

#include <ostream>

#include "packer/archive_inspector.h"
#include "packer/component_packer.h"
#include "packer/manifest_uuid_writer.h"
#include "packer/packer_error.h"

namespace zanpack {

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  zanpack pack [options] FOLDER ARCHIVE    make the archive ARCHIVE from FOLDER\n"
    "  zanpack append [options] FOLDER FILE     append the archive to FILE and print its size\n"
    "  zanpack new-uuid [--name NAME] MANIFEST  write a fresh component UUID into MANIFEST\n"
    "  zanpack inspect ARCHIVE                  show the archive's data block\n"
    "options:\n"
    "  --gzip                    compress the archive body\n"
    "  --start-message TEXT      message shown when extraction starts\n"
    "  --complete-message TEXT   message shown when extraction is complete\n";

struct Usage : Error {
  explicit Usage(const std::string& text) : Error(text) {}
};

struct Parsed {
  PackOptions options;
  std::string name;
  std::vector<std::string> operands;
};

Parsed parse(const std::vector<std::string>& args, bool packing) {
  Parsed parsed;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw Usage(a + " needs a value");
      return args[++i];
    };
    if (packing && a == "--gzip") {
      parsed.options.gzip = true;
    } else if (packing && a == "--start-message") {
      parsed.options.startMessage = value();
    } else if (packing && a == "--complete-message") {
      parsed.options.completeMessage = value();
    } else if (!packing && a == "--name") {
      parsed.name = value();
    } else if (a.size() > 1 && a[0] == '-') {
      throw Usage("unknown option " + a);
    } else {
      parsed.operands.push_back(a);
    }
  }
  return parsed;
}

int run(const std::vector<std::string>& args, std::ostream& out) {
  if (args.empty()) throw Usage("no command");
  const std::string& command = args[0];
  if (command == "pack" || command == "append") {
    Parsed p = parse(args, true);
    if (p.operands.size() != 2) throw Usage(command + " takes a folder and a file");
    PackResult r = command == "pack" ? packToFile(p.operands[0], p.options, p.operands[1])
                                     : packAppended(p.operands[0], p.options, p.operands[1]);
    out << (command == "pack" ? r.uuid : std::to_string(r.bytes)) << "\n";
    return 0;
  }
  if (command == "new-uuid") {
    Parsed p = parse(args, false);
    if (p.operands.size() != 1) throw Usage("new-uuid takes one manifest");
    out << renewManifestUuid(p.operands[0], p.name) << "\n";
    return 0;
  }
  if (command == "inspect") {
    Parsed p = parse(args, false);
    if (p.operands.size() != 1 || !p.name.empty()) throw Usage("inspect takes one archive");
    inspectArchive(p.operands[0], out);
    return 0;
  }
  throw Usage("unknown command " + command);
}

}  // namespace

int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    return run(args, out);
  } catch (const Usage& e) {
    err << "zanpack: " << e.what() << "\n" << kUsage;
    return 2;
  } catch (const std::exception& e) {
    err << "zanpack: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace zanpack
