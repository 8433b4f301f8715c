// A mail sender for tests: records every message instead of sending it and answers with
// `error` ("" = sent).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/mail_sender.h"

namespace quorb::testing {

class RecordingMailSender : public MailSender {
 public:
  struct Mail {
    MailSettings settings;
    std::string subject;
    std::string body;
  };

  std::vector<Mail> sent;
  std::string error;

  std::string Send(const MailSettings& mail, std::string_view subject,
                   std::string_view body) override {
    sent.push_back({mail, std::string(subject), std::string(body)});
    return error;
  }
};

}  // namespace quorb::testing
