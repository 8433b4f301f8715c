// The alert mail as the error reports see it: where and as whom alerts are mailed, and the
// port that sends them. The SMTP adapter lives with the other peer adapters; tests record
// what would have been sent.
#pragma once

#include <string>
#include <string_view>

#include "shell/settings.h"

namespace quorb {

inline constexpr std::string_view kAlertSubject = "QuorbSynch Alert";

// The [Notifications] keys that say how an alert is mailed, taken together.
struct MailSettings {
  std::string host;        // EmailHost
  int port = 21;           // EmailPort
  std::string user;        // EmailUser; empty: no login
  std::string password;    // EmailPass
  std::string sender;      // FromEmail
  std::string recipients;  // EmailList: addresses separated by commas

  bool operator==(const MailSettings&) const = default;
};

inline MailSettings AlertMailSettings(const Settings& s) {
  return {s.EmailHost, s.EmailPort, s.EmailUser, s.EmailPass, s.FromEmail, s.EmailList};
}

class MailSender {
 public:
  virtual ~MailSender() = default;
  // Sends `body` as a plain-text, high-priority message with `subject` to every recipient.
  // Returns an empty text when sent and "SMTP: " + the error's message otherwise; never
  // throws, and the error never holds the password.
  virtual std::string Send(const MailSettings& mail, std::string_view subject,
                           std::string_view body) = 0;
};

}  // namespace quorb
