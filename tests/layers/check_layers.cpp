// check_layers ROOT TABLE [LINKS]: prints every include of the tree under
// ROOT, and every link of the layers' libraries that LINKS lists, that runs
// against the layer table, and fails when there is one.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "layers/layer_table.h"

namespace {

bool readWhole(const char* path, std::string& text) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << "cannot read " << path << "\n";
    return false;
  }
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: check_layers ROOT TABLE [LINKS]\n";
    return 2;
  }
  std::string text, links;
  if (!readWhole(argv[2], text) || (argc == 4 && !readWhole(argv[3], links))) return 2;
  try {
    const zantest::LayerTable table = zantest::LayerTable::parse(text);
    auto faults = zantest::checkLayers(argv[1], table);
    const auto linkFaults = zantest::checkLinks(links, table);
    faults.insert(faults.end(), linkFaults.begin(), linkFaults.end());
    for (const std::string& f : faults) std::cout << f << "\n";
    if (!faults.empty()) return 1;
  } catch (const std::exception& e) {
    std::cerr << argv[2] << ": " << e.what() << "\n";
    return 2;
  }
  std::cout << "every include" << (argc == 4 ? " and every link" : "")
            << " points down the layers\n";
  return 0;
}
