// Calls the store's server scripts: HTTP/1.0 GET to "http://" + Host + HTTPDir + script,
// the reply body taken as text.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "shell/settings.h"

namespace quorb {

class HttpScriptClient {
 public:
  // `read_timeout`: the longest the server may stay silent before the call fails.
  HttpScriptClient(const Settings& settings, std::chrono::seconds connect_timeout,
                   std::chrono::seconds read_timeout)
      : settings_(settings), connect_timeout_(connect_timeout), read_timeout_(read_timeout) {}

  // The reply body. Throws std::runtime_error when the server cannot be reached, stays
  // silent past the read time-out, or answers with an HTTP error status (the text then
  // holds the status and the start of the body). Error texts show the URL with its query
  // values masked, and never a query value or a password.
  std::string CallScript(std::string_view script) const;

  // The HTTP status the server answers a GET of "http://" + Host + HTTPDir + "/" with: a
  // request that runs no script. Throws std::runtime_error when the server cannot be reached
  // or stays silent past the read time-out.
  long StatusOfFolder() const;

 private:
  struct Reply {
    long status = 0;
    std::string body;
    std::string error;  // for a status of 400 or more: the status and the start of the body
  };
  Reply Get(const std::string& url, const std::vector<std::string>& secrets) const;

  const Settings& settings_;
  std::chrono::seconds connect_timeout_;
  std::chrono::seconds read_timeout_;
};

}  // namespace quorb
