// Starts a test peer (a script under tools/) on loopback and stops it at the end of the
// test. The peer prints one line "READY key=value ..." when it listens; the values (its
// ports, say) are read from that line.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace quorb::testing {

// The repository's folder, for tools/ and fixtures.
std::filesystem::path SourceDir();

class PeerProcess {
 public:
  // Runs /usr/bin/python3 tools/`script` `arguments`; throws when it does not get ready.
  PeerProcess(const std::string& script, const std::vector<std::string>& arguments);
  ~PeerProcess();
  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;

  const std::string& Value(const std::string& key) const;
  int Port(const std::string& key = "port") const;
  void Stop();

 private:
  pid_t pid_ = -1;
  std::map<std::string, std::string> values_;
};

}  // namespace quorb::testing
