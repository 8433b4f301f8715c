// The alert mail sender: one SMTP exchange per message, on its own connection.
#pragma once

#include <string>

namespace quorb {

// The port of SMTP over TLS from the first byte (implicit TLS); every other port starts in
// the clear and upgrades with STARTTLS.
inline constexpr int kImplicitTlsPort = 465;

// Sends a plain-text, high-priority message through `host`:`port`. `recipients` holds
// addresses separated by commas. Greets with EHLO and upgrades with STARTTLS when the server
// offers it. Logs in (AUTH LOGIN) only when `user` is not empty, and then only over TLS
// (STARTTLS, or implicit TLS on port 465): a server that offers none gets no login and the
// result is "SMTP: the server offers no TLS (STARTTLS); the password was not sent". The
// server's certificate must be valid for `host`. Returns an empty text on success and
// "SMTP: " + the error's message otherwise; never throws, and the error never holds the
// password.
std::string SendMail(const std::string& host, const std::string& user, const std::string& password,
                     const std::string& body, const std::string& subject,
                     const std::string& recipients, const std::string& sender, int port);

// The same, trusting the certificate authorities of the PEM file `trusted_certificates` in
// place of the system's (a mail server with a certificate of its own); empty: the system's.
std::string SendMailTrusting(const std::string& trusted_certificates, const std::string& host,
                             const std::string& user, const std::string& password,
                             const std::string& body, const std::string& subject,
                             const std::string& recipients, const std::string& sender, int port);

}  // namespace quorb
