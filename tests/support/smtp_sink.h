// A real SMTP server on loopback (tools/smtp_sink.py) that keeps the messages it gets.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/peer_process.h"
#include "support/test_env.h"

namespace quorb::testing {

struct ReceivedMail {
  std::string envelope;  // "helo: ...", "from: ...", "to: ..." lines, "auth: ..." line
  std::string data;      // the message as it arrived
};

enum class SmtpTls { kNone, kStartTls };

class SmtpSink {
 public:
  // With a user, the server offers AUTH LOGIN and checks the password. Without TLS it offers
  // no STARTTLS; with kStartTls it does, with a certificate of its own (CertificateFile), and
  // takes a login only over TLS.
  explicit SmtpSink(std::optional<std::string> user = std::nullopt,
                    const std::string& password = "", SmtpTls tls = SmtpTls::kNone);
  int port() const { return peer_.Port(); }
  std::vector<ReceivedMail> Received() const;
  // Every login name the server was given, accepted or not.
  std::vector<std::string> Logins() const;
  // The server's certificate, for the client to trust (kStartTls only).
  std::filesystem::path CertificateFile() const { return folder_.path() / "cert.pem"; }

 private:
  TempDir folder_;
  PeerProcess peer_;
};

// A loopback port where nothing listens.
int ClosedPort();

}  // namespace quorb::testing
