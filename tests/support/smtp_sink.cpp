/*
 * Starts the loopback SMTP sink as a peer process over a temporary folder, then reads back the
 * files the server leaves there: a logins file and numbered mail files. The constructor hands the
 * folder and the optional switches to the script. Logins and Received only read files, so they see
 * whatever the server has written by the time they are called. ClosedPort finds a loopback port
 * for tests that need a connection to fail.
 */
#include "support/smtp_sink.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>

#include "formats/text.h"

namespace quorb::testing {

namespace {
// The folder always comes first, then --user and --password only when a user is given, then --tls
// for kStartTls; for example, user "u" with kNone gives {folder, "--user", "u", "--password",
// password}.
std::vector<std::string> SinkArguments(const TempDir& folder,
                                       const std::optional<std::string>& user,
                                       const std::string& password, SmtpTls tls) {
  std::vector<std::string> args{folder.path().string()};
  if (user) args.insert(args.end(), {"--user", *user, "--password", password});
  if (tls == SmtpTls::kStartTls) args.push_back("--tls");
  return args;
}
}  // namespace

// folder_ is declared before peer_, so it is built first and its path exists when the arguments
// are assembled.
SmtpSink::SmtpSink(std::optional<std::string> user, const std::string& password, SmtpTls tls)
    : peer_("smtp_sink.py", SinkArguments(folder_, user, password, tls)) {}

std::vector<std::string> SmtpSink::Logins() const {
  const auto file = folder_.path() / "logins";
  // A missing file gives an empty list instead of the exception ReadText would throw.
  if (!std::filesystem::exists(file)) return {};
  return SplitLines(ReadText(file));
}

std::vector<ReceivedMail> SmtpSink::Received() const {
  std::vector<ReceivedMail> mails;
  // Mails are read from number 1 upward, and the loop stops at the first number whose .envelope
  // file is missing; mail-1, mail-2 and a stray mail-4 give two mails.
  for (int n = 1;; ++n) {
    const auto base = folder_.path() / ("mail-" + std::to_string(n));
    if (!std::filesystem::exists(base.string() + ".envelope")) return mails;
    mails.push_back({ReadText(base.string() + ".envelope"), ReadText(base.string() + ".eml")});
  }
}

// Binding to port 0 lets the system choose a free loopback port, and the socket is closed before
// the number is returned, so nothing listens there afterwards.
int ClosedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

}  // namespace quorb::testing
