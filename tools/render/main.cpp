// ruzedo-render: the form as a PNG and its state as JSON, without a window.
#include <iostream>
#include <string>
#include <vector>

#include "tools/render/RenderTool.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return rz::RunRenderTool(args, std::cin, std::cout, std::cerr);
}
