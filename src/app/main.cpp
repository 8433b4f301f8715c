// quorbsynch: keeps a retail back office and a web store in step.
#include <string>
#include <vector>

#include "app/program.h"
#include "shell/folders.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  quorb::ProgramOptions options;
  options.program_folder = quorb::ProgramFolder();
  return quorb::RunProgram(arguments, options);
}
