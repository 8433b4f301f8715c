/*
 * Keeps one OpenSSH-style known-hosts file per server and decides whether an offered key is new,
 * known or changed. The constructor fixes the file name and the host pattern. Load must read the
 * file before Check, since Check on an unloaded record reports first contact. Record rewrites the
 * file with one entry and then makes that key the whole record. KeyTypeOfBlob reads the type name
 * at the head of a raw key blob, and Base64Encode gives the blob's text form.
 */
#include "webstore/known_hosts.h"

#include <sstream>
#include <stdexcept>

#include "formats/text.h"
#include "shell/env.h"

namespace quorb {

namespace fs = std::filesystem;

namespace {

// File names keep letters, digits, "." and "-"; IPv6 colons and anything else become "_".
std::string FileNameOf(const std::string& host, int port) {
  std::string name;
  for (const char c : host) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '.' || c == '-';
    name += plain ? c : '_';
  }
  // Example: host "::1" on port 2222 gives "__1_2222".
  return name + "_" + std::to_string(port);
}

std::runtime_error Unusable(const fs::path& file, const std::string& why) {
  return std::runtime_error("The known-hosts file " + file.string() + " cannot be used (" + why +
                            "); the connection is refused.");
}

}  // namespace

std::string KeyTypeOfBlob(const std::string& blob) {
  if (blob.size() < 4) return "";
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(blob[i]); };
  // The blob starts with a four-byte big-endian length of the type name; a length of 11 takes
  // bytes 4 to 14.
  const size_t length =
      (size_t{byte(0)} << 24) | (size_t{byte(1)} << 16) | (size_t{byte(2)} << 8) | size_t{byte(3)};
  // A length of zero, one over 64, or one running past the blob's end marks the blob as damaged.
  if (length == 0 || length > 64 || blob.size() < 4 + length) return "";
  return blob.substr(4, length);
}

std::string Base64Encode(const std::string& bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned n = (static_cast<unsigned char>(bytes[i]) << 16) |
                       (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    for (int shift = 18; shift >= 0; shift -= 6) text += kDigits[(n >> shift) & 63];
  }
  // One leftover byte gives two digits and "==", two leftover bytes give three digits and "=".
  if (i < bytes.size()) {
    const bool two = i + 1 < bytes.size();
    const unsigned n = (static_cast<unsigned char>(bytes[i]) << 16) |
                       (two ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0);
    text += kDigits[(n >> 18) & 63];
    text += kDigits[(n >> 12) & 63];
    text += two ? kDigits[(n >> 6) & 63] : '=';
    text += '=';
  }
  return text;
}

KnownHosts::KnownHosts(const fs::path& folder, const std::string& host, int port)
    : file_(folder / FileNameOf(host, port)),
      host_pattern_(port == 22 ? host : "[" + host + "]:" + std::to_string(port)) {}

void KnownHosts::Load(Env& env) {
  // Cleared first, so a Load that throws leaves an empty record.
  keys_.clear();
  FileStatus status;
  std::string text;
  try {
    status = env.StatusOf(file_);
    if (status.type == FileStatus::Type::kRegular) text = env.ReadFile(file_);
  } catch (const std::runtime_error& e) {
    throw Unusable(file_, e.what());
  }
  if (status.type == FileStatus::Type::kMissing) return;
  if (status.type != FileStatus::Type::kRegular) throw Unusable(file_, "not a regular file");
  int line_number = 0;
  for (const std::string& raw : SplitLines(text)) {
    ++line_number;
    const std::string line = Trim(raw);
    if (line.empty() || line.starts_with('#')) continue;
    std::istringstream fields(line);
    std::string hosts, type, base64;
    // Marker lines such as "@revoked" and lines with fewer than three fields are refused rather
    // than skipped; the host field is read but not compared.
    if (line.starts_with('@') || !(fields >> hosts >> type >> base64)) {
      throw Unusable(file_, "line " + std::to_string(line_number) + " is not a host key");
    }
    keys_.push_back({type, base64});
  }
}

std::string KnownHosts::RecordedTypes() const {
  std::string types;
  for (const HostKey& key : keys_) types += (types.empty() ? "" : ", ") + key.type;
  return types;
}

KnownHosts::Verdict KnownHosts::Check(const HostKey& offered) const {
  if (keys_.empty()) return Verdict::kFirstContact;
  for (const HostKey& key : keys_) {
    if (key == offered) return Verdict::kKnown;
  }
  return Verdict::kChanged;
}

void KnownHosts::Record(const HostKey& key, Env& env) {
  try {
    env.CreateFolders(file_.parent_path());
    env.WriteFileAtomic(file_, host_pattern_ + " " + key.type + " " + key.base64 + "\n");
  } catch (const std::exception& e) {
    throw Unusable(file_, e.what());
  }
  // The in-memory record changes only after the write succeeds.
  keys_ = {key};
}

}  // namespace quorb
