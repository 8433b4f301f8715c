// The alert mail over SMTP: one exchange per message, on its own connection.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "shell/env.h"
#include "shell/mail_sender.h"

namespace quorb {

// The port of SMTP over TLS from the first byte (implicit TLS); every other port starts in
// the clear and upgrades with STARTTLS.
inline constexpr int kImplicitTlsPort = 465;

// Greets with EHLO and the SMTP host's name, and upgrades with STARTTLS when the server offers
// it. Logs in (AUTH LOGIN) only when a user is set, and then only over TLS (STARTTLS, or
// implicit TLS on port 465): a server that offers none gets no login, and the result is
// "SMTP: the server offers no TLS (STARTTLS); the password was not sent". The server's
// certificate must be valid for its host name. The message's Date comes from the clock of
// `env`.
class SmtpMailSender final : public MailSender {
 public:
  // `trusted_certificates`: a PEM file of the certificate authorities to trust in place of
  // the system's (a mail server with a certificate of its own); empty: the system's.
  explicit SmtpMailSender(Env& env, std::filesystem::path trusted_certificates = {})
      : env_(env), trusted_certificates_(std::move(trusted_certificates)) {}

  std::string Send(const MailSettings& mail, std::string_view subject,
                   std::string_view body) override;
  // Greets the server, upgrades to TLS and logs in as Send does, then ends without sending
  // anything. Returns "" when the login was accepted (or none is configured) and the error
  // as Send does otherwise.
  std::string CheckLogin(const MailSettings& mail);

 private:
  // The result of `exchange`, prefixed and masked as Send returns it; never throws.
  static std::string Guarded(const MailSettings& mail,
                             const std::function<std::string()>& exchange);

  Env& env_;
  std::filesystem::path trusted_certificates_;
};

}  // namespace quorb
