// A real SMTP server on loopback (tools/smtp_sink.py) that keeps the messages it gets.
#pragma once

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

class SmtpSink {
 public:
  // With a user, the server offers AUTH LOGIN and checks the password.
  explicit SmtpSink(std::optional<std::string> user = std::nullopt,
                    const std::string& password = "");
  int port() const { return peer_.Port(); }
  std::vector<ReceivedMail> Received() const;

 private:
  TempDir folder_;
  PeerProcess peer_;
};

// A loopback port where nothing listens.
int ClosedPort();

}  // namespace quorb::testing
