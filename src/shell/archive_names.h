// Names of the files kept in an archive folder. Archive names carry the time to the second,
// so two runs in one second would write the same name: a name that a file already has, left
// by another run, gets a suffix ("Items - 03-15-2024-14-05-09-2.csv") so both are kept. A
// name this process has given before keeps leading to the same file: a run that saves its
// log twice replaces its own earlier copy.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace quorb {

class Env;

class ArchiveNames {
 public:
  std::filesystem::path PathFor(Env& env, const std::filesystem::path& folder,
                                const std::string& file_name);

 private:
  std::mutex mutex_;  // the residency alert saves its log from its own thread
  std::map<std::filesystem::path, std::filesystem::path> given_;
};

}  // namespace quorb
