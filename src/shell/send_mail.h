// The alert mail sender: one SMTP exchange per message, on its own connection.
#pragma once

#include <string>

namespace quorb {

// Sends a plain-text, high-priority message through `host`:`port`. `recipients` holds
// addresses separated by commas. Logs in (AUTH LOGIN) only when `user` is not empty, greets
// with EHLO, and upgrades with STARTTLS when the server offers it. Returns an empty text on
// success and "SMTP: " + the error's message otherwise; never throws, and the error never
// holds the password.
std::string SendMail(const std::string& host, const std::string& user,
                     const std::string& password, const std::string& body,
                     const std::string& subject, const std::string& recipients,
                     const std::string& sender, int port);

}  // namespace quorb
