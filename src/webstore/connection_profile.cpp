/*
 * Picks the live or development server account and composes the SFTP file address, the HTTP script
 * address and a log-safe copy of a URL with its query values hidden. ActiveProfile strips any port
 * from the configured host, so that FileUrl can attach the SFTP port taken from the options.
 */
#include "webstore/connection_profile.h"

#include <fmt/format.h>

#include <cctype>

#include "formats/text.h"

namespace quorb {

ConnectionProfile ActiveProfile(const RunContext& ctx, const Settings& settings,
                                const WebStoreOptions& options) {
  // DevMode is read at each call, so switching it changes the host, port and account of the next
  // connection.
  if (ctx.DevMode) {
    return {HostWithoutPort(settings.devHost), options.dev_sftp_port, settings.devUsername,
            settings.devPassword};
  }
  return {HostWithoutPort(settings.Host), options.sftp_port, settings.Username, settings.Password};
}

std::string HostWithoutPort(std::string_view host) {
  if (host.starts_with('[')) {
    const size_t close = host.find(']');
    if (close != std::string_view::npos) return std::string(host.substr(1, close - 1));
  }
  const size_t colon = host.find(':');
  // A second colon marks an unbracketed IPv6 address such as "fe80::1", whose colons do not
  // separate a port.
  if (colon == std::string_view::npos || host.find(':', colon + 1) != std::string_view::npos) {
    return std::string(host);  // no port, or a bare IPv6 address
  }
  return std::string(host.substr(0, colon));
}

std::string FileUrl(const ConnectionProfile& profile, std::string_view client_dir,
                    std::string_view fixed_path) {
  const bool ipv6 = profile.host.find(':') != std::string::npos;
  std::string url = "sftp://" + (ipv6 ? "[" + profile.host + "]" : profile.host) + ":" +
                    std::to_string(profile.port);
  std::string path = std::string(client_dir) + std::string(fixed_path);
  // Example: client dir "shop" and "/var/x.csv" give "shop/var/x.csv", then "/shop/var/x.csv"; a
  // space would become "%20".
  if (!path.starts_with('/')) path.insert(path.begin(), '/');
  for (const unsigned char c : path) {
    if (std::isalnum(c) ||
        std::string_view("/-._~").find(static_cast<char>(c)) != std::string_view::npos) {
      url += static_cast<char>(c);
    } else {
      url += fmt::format("%{:02X}", c);
    }
  }
  return url;
}

std::string ScriptUrl(const Settings& settings, std::string_view script) {
  return "http://" + settings.Host + settings.HTTPDir + std::string(script);
}

std::string MaskQuery(std::string_view url) {
  const size_t question = url.find('?');
  if (question == std::string_view::npos) return std::string(url);
  std::string masked(url.substr(0, question + 1));
  for (const std::string& part : Split(url.substr(question + 1), '&')) {
    if (masked.back() != '?') masked += '&';
    const size_t equals = part.find('=');
    // Example: "a.php?hash=w&k" becomes "a.php?hash=****&****": the name is kept up to "=", and a
    // nameless part is masked whole.
    masked += (equals == std::string::npos ? "" : part.substr(0, equals + 1)) + "****";
  }
  return masked;
}

}  // namespace quorb
