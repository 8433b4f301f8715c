// The web store as the runs see it: the SFTP file drop on the web server and the store's
// server scripts called over HTTP. Runs receive a WebStore; production uses CurlWebStore,
// tests may use the loopback simulator or a fake.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "webstore/reply_checks.h"

namespace quorb {

class WebStore {
 public:
  virtual ~WebStore() = default;

  // Connects the file drop with the live or the development account, as DevMode says at
  // this moment. Throws std::runtime_error on any failure (host not found, refused, login
  // rejected, a host key that differs from the recorded one, time-out). A connection left
  // open by an earlier failed attempt is dropped first, so a failure never prevents the
  // next ConnectFileDrop.
  virtual void ConnectFileDrop() = 0;
  // Uploads `local` to ClientDir + `remote_path` (a fixed path beginning with "/"),
  // replacing a remote file of that name only once the whole file has arrived. Throws on
  // failure, and when the file drop is not connected.
  virtual void PutFile(const std::filesystem::path& local, std::string_view remote_path) = 0;
  // Downloads ClientDir + `remote_path` to `local`, replacing a local file of that name
  // only with a complete download. Throws on failure; `local` is then left as it was.
  virtual void GetFile(std::string_view remote_path, const std::filesystem::path& local) = 0;
  // Ends the file drop session. Never throws.
  virtual void CloseFileDrop() = 0;

  // Sends GET "http://" + Host + HTTPDir + `script` (a script path with its query text) and
  // returns the reply body. Throws when the server cannot be reached, the read time-out
  // passes, or the reply carries an HTTP error status; the error text never carries the
  // query's values (keys).
  virtual std::string CallScript(std::string_view script) = 0;
};

}  // namespace quorb
