// The alert mail over SMTP: one exchange per message, on its own connection.
#pragma once

#include <string>
#include <string_view>

#include "shell/env.h"
#include "shell/mail_sender.h"

namespace quorb {

// Logs in (AUTH LOGIN) only when a user is set, greets with EHLO and the SMTP host's name,
// and upgrades with STARTTLS when the server offers it. The message's Date comes from the
// clock of `env`.
class SmtpMailSender final : public MailSender {
 public:
  explicit SmtpMailSender(Env& env) : env_(env) {}

  std::string Send(const MailSettings& mail, std::string_view subject,
                   std::string_view body) override;

 private:
  Env& env_;
};

}  // namespace quorb
