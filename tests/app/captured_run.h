// Runs the whole program as a scheduler would, with what it prints on standard output and
// standard error caught, for the tests that check what a run printed.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/program.h"

namespace quorb::testing {

struct CapturedRun {
  int status = 0;
  std::string out;  // the run log as printed
  std::string err;  // the errors, printed a second time
};

// The whole content of `file`, which is closed.
inline std::string ReadAndClose(std::FILE* file) {
  std::string text;
  std::rewind(file);
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, file)) text.append(buffer, n);
  std::fclose(file);
  return text;
}

// Runs the program with `options`, its out and err replaced by temporary files.
inline CapturedRun RunCapturing(const std::vector<std::string>& arguments, ProgramOptions options) {
  options.out = std::tmpfile();
  options.err = std::tmpfile();
  if (options.out == nullptr || options.err == nullptr) {
    throw std::runtime_error("no temporary file for the program's output");
  }
  CapturedRun run;
  run.status = RunProgram(arguments, options);
  run.out = ReadAndClose(options.out);
  run.err = ReadAndClose(options.err);
  return run;
}

}  // namespace quorb::testing
