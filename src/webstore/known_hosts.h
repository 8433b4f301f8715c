// The host keys of the file drop servers, trusted on first use: the first key a server
// shows is recorded, later connections must show the same key, and a server whose key has
// changed is refused until a person removes the record. One file per server (host and
// port) in OpenSSH's known_hosts format, so that `ssh -o UserKnownHostsFile=...` reads it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quorb {

class Env;

struct HostKey {
  std::string type;    // e.g. "ssh-ed25519"
  std::string base64;  // the key blob as OpenSSH writes it

  bool operator==(const HostKey&) const = default;
};

// The key blob's own type name (the blob begins with it); empty when the blob is damaged.
std::string KeyTypeOfBlob(const std::string& blob);
std::string Base64Encode(const std::string& bytes);

class KnownHosts {
 public:
  enum class Verdict { kFirstContact, kKnown, kChanged };

  // The record of `host`:`port`, kept in `folder`.
  KnownHosts(const std::filesystem::path& folder, const std::string& host, int port);

  const std::filesystem::path& file() const { return file_; }
  // Reads the record through `env`. A missing file is an empty record; a file that cannot be read
  // or holds a line that is not a host key entry throws, so that nothing is trusted blindly.
  void Load(Env& env);
  bool Empty() const { return keys_.empty(); }
  // The recorded key types, for messages.
  std::string RecordedTypes() const;
  Verdict Check(const HostKey& offered) const;
  // Writes the record with `key` as its one entry, whole. Throws when it cannot.
  void Record(const HostKey& key, Env& env);

 private:
  std::filesystem::path file_;
  std::string host_pattern_;  // "host" for port 22, "[host]:port" otherwise
  std::vector<HostKey> keys_;
};

}  // namespace quorb
