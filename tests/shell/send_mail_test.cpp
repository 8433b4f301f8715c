/*
 * Runs SendMail against SmtpSink, a local SMTP server from the test support that records
 * envelopes, logins and message data. SendMail returns an empty string on success and text
 * starting with "SMTP: " on failure. A login happens only after STARTTLS. SendMailTrusting takes a
 * certificate file, so the sink's own certificate is accepted; plain SendMail does not accept it
 * and sends no password.
 */
#include "shell/send_mail.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/smtp_sink.h"

namespace quorb {
namespace {

using testing::ClosedPort;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::SmtpSink;
using testing::SmtpTls;
using ::testing::StartsWith;

TEST(SendMail, DeliversHighPriorityPlainTextToEveryRecipientWithoutLogin) {
  SmtpSink sink;
  // The arguments are host, user, password, body, subject, recipients, sender and port; an empty
  // user means no login.
  const std::string error =
      SendMail("127.0.0.1", "", "", "line one\r\nline two", "QuorbSynch Alert",
               "ops@example.com, night@example.com", "sync@example.com", sink.port());
  ASSERT_EQ(error, "");
  const auto mails = sink.Received();
  ASSERT_EQ(mails.size(), 1u);
  // The comma-separated recipient list becomes two "to:" envelope entries.
  EXPECT_EQ(mails[0].envelope,
            "helo: 127.0.0.1\nfrom: sync@example.com\nto: ops@example.com\n"
            "to: night@example.com\nauth: none\n");
  EXPECT_THAT(mails[0].data, HasSubstr("Subject: QuorbSynch Alert\r\n"));
  EXPECT_THAT(mails[0].data, HasSubstr("X-Priority: 1 (Highest)\r\n"));
  EXPECT_THAT(mails[0].data, HasSubstr("Content-Type: text/plain"));
  EXPECT_THAT(mails[0].data, HasSubstr("To: ops@example.com, night@example.com\r\n"));
  // A blank line ends the headers, and the body keeps its CRLFs and ends with one.
  EXPECT_THAT(mails[0].data, HasSubstr("\r\n\r\nline one\r\nline two\r\n"));
}

TEST(SendMail, LogsInOverStartTlsWhenAUserIsGiven) {
  SmtpSink sink("alerts", "mail-pass-1", SmtpTls::kStartTls);
  EXPECT_EQ(SendMailTrusting(sink.CertificateFile().string(), "127.0.0.1", "alerts", "mail-pass-1",
                             "body", "s", "a@example.com", "b@example.com", sink.port()),
            "");
  ASSERT_EQ(sink.Received().size(), 1u);
  // The login reached the sink under the given user.
  EXPECT_THAT(sink.Received()[0].envelope, HasSubstr("auth: alerts\n"));
}

TEST(SendMail, APasswordIsNeverSentWithoutTls) {
  // A server that offers no STARTTLS, or one whose certificate is not trusted: no login.
  SmtpSink plain("alerts", "mail-pass-1");
  // The sink offers no STARTTLS, so the send stops before any login.
  EXPECT_EQ(SendMail("127.0.0.1", "alerts", "mail-pass-1", "body", "s", "a@example.com",
                     "b@example.com", plain.port()),
            "SMTP: the server offers no TLS (STARTTLS); the password was not sent");
  SmtpSink untrusted("alerts", "mail-pass-1", SmtpTls::kStartTls);
  // This sink offers STARTTLS, but plain SendMail does not accept its certificate. The error text
  // can vary, so only its start is checked.
  const std::string refused = SendMail("127.0.0.1", "alerts", "mail-pass-1", "body", "s",
                                       "a@example.com", "b@example.com", untrusted.port());
  EXPECT_THAT(refused, StartsWith("SMTP: "));
  EXPECT_THAT(refused, Not(HasSubstr("mail-pass-1")));
  for (const SmtpSink* sink : {&plain, &untrusted}) {
    // Neither sink saw a login or a message; the mail was dropped, not sent without the login.
    EXPECT_TRUE(sink->Logins().empty());
    EXPECT_TRUE(sink->Received().empty());
  }
  // Without a login the message still goes in the clear, as before.
  EXPECT_EQ(
      SendMail("127.0.0.1", "", "", "body", "s", "a@example.com", "b@example.com", plain.port()),
      "");
}

TEST(SendMail, FailuresComeBackAsTextWithoutThePassword) {
  SmtpSink sink("alerts", "right-password", SmtpTls::kStartTls);
  // The login is refused because the password is wrong.
  const std::string refused =
      SendMailTrusting(sink.CertificateFile().string(), "127.0.0.1", "alerts", "wrong-password",
                       "body", "s", "a@example.com", "b@example.com", sink.port());
  EXPECT_THAT(refused, StartsWith("SMTP: "));
  EXPECT_THAT(refused, Not(HasSubstr("wrong-password")));
  // No message is sent after a failed login.
  EXPECT_TRUE(sink.Received().empty());

  const std::string down =
      SendMail("127.0.0.1", "", "", "body", "s", "a@example.com", "b@example.com", ClosedPort());
  EXPECT_THAT(down, StartsWith("SMTP: "));
}

}  // namespace
}  // namespace quorb
