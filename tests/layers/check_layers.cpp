// check_layers ROOT TABLE: prints every include of the tree under ROOT that
// runs against the layer table, and fails when there is one.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "layers/layer_table.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: check_layers ROOT TABLE\n";
    return 2;
  }
  std::ifstream in(argv[2]);
  if (!in) {
    std::cerr << "cannot read " << argv[2] << "\n";
    return 2;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  try {
    const auto faults = zantest::checkLayers(argv[1], zantest::LayerTable::parse(text));
    for (const std::string& f : faults) std::cout << f << "\n";
    if (!faults.empty()) return 1;
  } catch (const std::exception& e) {
    std::cerr << argv[2] << ": " << e.what() << "\n";
    return 2;
  }
  std::cout << "every include points down the layers\n";
  return 0;
}
