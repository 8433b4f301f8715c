// Which server and account the file drop uses (live or development, chosen by DevMode at
// the moment of connecting), and how the addresses of files and scripts are composed.
#pragma once

#include <string>
#include <string_view>

#include "shell/run_context.h"
#include "shell/settings.h"
#include "webstore/web_store_options.h"

namespace quorb {

struct ConnectionProfile {
  std::string host;  // the SSH host, without a ":port" suffix
  int port = 22;
  std::string user;
  std::string password;
};

ConnectionProfile ActiveProfile(const RunContext& ctx, const Settings& settings,
                                const WebStoreOptions& options);

// "shop.example.com:8080" gives "shop.example.com", "[::1]:8080" gives "::1"; a host
// without a port suffix is returned as it is.
std::string HostWithoutPort(std::string_view host);

// "sftp://host:port" + the path ClientDir + `fixed_path`, each character that a URL cannot
// carry percent-encoded.
std::string FileUrl(const ConnectionProfile& profile, std::string_view client_dir,
                    std::string_view fixed_path);

// "http://" + Host + HTTPDir + `script`, exactly as given: nothing is encoded or added.
std::string ScriptUrl(const Settings& settings, std::string_view script);

// The URL with the value of every query parameter (or a parameter without a name) replaced
// by "****", for log lines and error texts.
std::string MaskQuery(std::string_view url);

}  // namespace quorb
