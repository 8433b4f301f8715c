// The entry names of a tar archive as the system's tar lists them ("tar tf"), one a line.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace quorb::testing {

inline std::string TarListing(const std::filesystem::path& archive) {
  const std::string command = "tar tf '" + archive.string() + "' 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[256];
  while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  if (pipe != nullptr) pclose(pipe);
  return out;
}

}  // namespace quorb::testing
