/*
 * Starts a Python test peer with its standard output on a pipe and reads lines until one starts
 * with READY. The key=value words of that line are stored for Value and Port. Stop sends SIGTERM
 * and waits for the child; the destructor calls it, and pid_ = -1 makes repeated calls harmless.
 */
#include "support/peer_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace quorb::testing {

std::filesystem::path SourceDir() {
  return QUORB_SOURCE_DIR;
}

PeerProcess::PeerProcess(const std::string& script, const std::vector<std::string>& arguments) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  // "-u" turns off Python's output buffering, so the READY line reaches the pipe as soon as it is
  // printed.
  std::vector<std::string> args{"/usr/bin/python3", "-u",
                                (SourceDir() / "tools" / script).string()};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into the strings of args, which must stay alive until posix_spawn returns.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // In the child, the write end becomes standard output and the read end is closed.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const int error = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // Once the parent closes its write end, fgets sees end of file when the peer exits without
  // printing READY, instead of blocking.
  close(out[1]);
  if (error != 0) {
    close(out[0]);
    throw std::runtime_error("cannot start " + script);
  }

  FILE* reader = fdopen(out[0], "r");
  char line[1024];
  std::string ready;
  // Lines before READY are skipped; a line longer than 1023 characters is read in pieces.
  while (fgets(line, sizeof line, reader) != nullptr) {
    ready = line;
    if (ready.rfind("READY", 0) == 0) break;
  }
  // The peer keeps writing to a pipe nobody reads: detach it by closing our end only after
  // the peer's own output is redirected away from it (peers print nothing after READY).
  fclose(reader);
  if (ready.rfind("READY", 0) != 0) {
    Stop();
    throw std::runtime_error(script + " did not get ready");
  }
  // The 5 characters of "READY" are skipped and words without "=" are ignored, e.g. "READY
  // port=2525 smtp=2526" stores port → "2525" and smtp → "2526".
  std::istringstream words(ready.substr(5));
  std::string word;
  while (words >> word) {
    const size_t eq = word.find('=');
    if (eq != std::string::npos) values_[word.substr(0, eq)] = word.substr(eq + 1);
  }
}

PeerProcess::~PeerProcess() {
  Stop();
}

void PeerProcess::Stop() {
  // A pid of 0 or below means the peer never started or was already stopped.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

const std::string& PeerProcess::Value(const std::string& key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) throw std::runtime_error("peer gave no " + key);
  return it->second;
}

int PeerProcess::Port(const std::string& key) const {
  // std::stoi throws when the value is not a number.
  return std::stoi(Value(key));
}

}  // namespace quorb::testing
