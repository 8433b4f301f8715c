/*
 * Checks that SmtpMailSender hands alert mail to a local SmtpSink and reports every outcome as a
 * returned string, where an empty string means success. Each test starts a sink on its own port,
 * points MailSettings at it through To(), then checks the returned text and what the sink
 * recorded: envelope, message data and login attempts. The password tests show that a login only
 * happens after STARTTLS with a trusted certificate, and that no error text repeats the password.
 * CheckLogin is shown to log in without delivering anything.
 */
#include "webstore/smtp_mail_sender.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/smtp_sink.h"
#include "support/test_env.h"

namespace quorb {
namespace {

using testing::ClosedPort;
using testing::FixedClockEnv;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::SmtpSink;
using testing::SmtpTls;
using ::testing::StartsWith;

// Points the settings at the loopback address with two empty strings where a login would go, so
// the sink records "auth: none" unless a test sets user and password afterwards.
MailSettings To(int port, std::string recipients = "a@example.com") {
  return {"127.0.0.1", port, "", "", "b@example.com", std::move(recipients)};
}

TEST(SmtpMailSender, DeliversHighPriorityPlainTextToEveryRecipientWithoutLogin) {
  SmtpSink sink;
  FixedClockEnv env;  // Friday, 15 March 2024, 14:05:09
  MailSettings mail = To(sink.port(), "ops@example.com, night@example.com");
  mail.sender = "sync@example.com";
  const std::string error =
      SmtpMailSender(env).Send(mail, "QuorbSynch Alert", "line one\r\nline two");
  ASSERT_EQ(error, "");
  const auto mails = sink.Received();
  ASSERT_EQ(mails.size(), 1u);
  // The comma-separated recipient list becomes one "to:" line per address with the space after the
  // comma dropped, while the To header below keeps the list as given.
  EXPECT_EQ(mails[0].envelope,
            "helo: 127.0.0.1\nfrom: sync@example.com\nto: ops@example.com\n"
            "to: night@example.com\nauth: none\n");
  // The match stops after the time, so whatever follows it in the Date header is not pinned.
  EXPECT_THAT(mails[0].data, HasSubstr("Date: Fri, 15 Mar 2024 14:05:09 "));
  EXPECT_THAT(mails[0].data, HasSubstr("Subject: QuorbSynch Alert\r\n"));
  EXPECT_THAT(mails[0].data, HasSubstr("X-Priority: 1 (Highest)\r\n"));
  EXPECT_THAT(mails[0].data, HasSubstr("Content-Type: text/plain"));
  EXPECT_THAT(mails[0].data, HasSubstr("To: ops@example.com, night@example.com\r\n"));
  // The blank line ends the headers; the body keeps its own CRLF and ends with one more.
  EXPECT_THAT(mails[0].data, HasSubstr("\r\n\r\nline one\r\nline two\r\n"));
}

TEST(SmtpMailSender, LogsInOverStartTlsWhenAUserIsGiven) {
  SmtpSink sink("alerts", "mail-pass-1", SmtpTls::kStartTls);
  MailSettings mail = To(sink.port());
  mail.user = "alerts";
  mail.password = "mail-pass-1";
  // Passing the sink's certificate file is what lets the sender trust the STARTTLS certificate;
  // the next test leaves it out.
  EXPECT_EQ(SmtpMailSender(DefaultEnv(), sink.CertificateFile()).Send(mail, "s", "body"), "");
  ASSERT_EQ(sink.Received().size(), 1u);
  EXPECT_THAT(sink.Received()[0].envelope, HasSubstr("auth: alerts\n"));
}

TEST(SmtpMailSender, APasswordIsNeverSentWithoutTls) {
  // A server that offers no STARTTLS, or one whose certificate is not trusted: no login.
  SmtpSink plain("alerts", "mail-pass-1");
  // This sink offers STARTTLS, but the senders below get no certificate file, so its certificate
  // is not trusted.
  SmtpSink untrusted("alerts", "mail-pass-1", SmtpTls::kStartTls);
  MailSettings mail = To(plain.port());
  mail.user = "alerts";
  mail.password = "mail-pass-1";
  // The plain sink advertises no STARTTLS, so the sender refuses before any login and the error
  // text is exact.
  EXPECT_EQ(SmtpMailSender(DefaultEnv()).Send(mail, "s", "body"),
            "SMTP: the server offers no TLS (STARTTLS); the password was not sent");
  mail.port = untrusted.port();
  const std::string refused = SmtpMailSender(DefaultEnv()).Send(mail, "s", "body");
  EXPECT_THAT(refused, StartsWith("SMTP: "));
  EXPECT_THAT(refused, Not(HasSubstr("mail-pass-1")));
  // Neither refusal reached a login or a delivery on the sink side.
  for (const SmtpSink* sink : {&plain, &untrusted}) {
    EXPECT_TRUE(sink->Logins().empty());
    EXPECT_TRUE(sink->Received().empty());
  }
  // Without a login the message still goes in the clear, as before.
  EXPECT_EQ(SmtpMailSender(DefaultEnv()).Send(To(plain.port()), "s", "body"), "");
}

TEST(SmtpMailSender, FailuresComeBackAsTextWithoutThePassword) {
  SmtpSink sink("alerts", "right-password", SmtpTls::kStartTls);
  SmtpMailSender sender(DefaultEnv(), sink.CertificateFile());
  MailSettings mail = To(sink.port());
  mail.user = "alerts";
  mail.password = "wrong-password";
  const std::string refused = sender.Send(mail, "s", "body");
  EXPECT_THAT(refused, StartsWith("SMTP: "));
  EXPECT_THAT(refused, Not(HasSubstr("wrong-password")));
  EXPECT_TRUE(sink.Received().empty());

  // A refused connection also comes back as text from the same sender, not as an exception.
  EXPECT_THAT(sender.Send(To(ClosedPort()), "s", "body"), StartsWith("SMTP: "));
}

TEST(SmtpMailSender, CheckLoginLogsInAndSendsNothing) {
  SmtpSink sink("alerts", "right-password", SmtpTls::kStartTls);
  SmtpMailSender sender(DefaultEnv(), sink.CertificateFile());
  MailSettings mail = To(sink.port());
  mail.user = "alerts";
  mail.password = "right-password";
  EXPECT_EQ(sender.CheckLogin(mail), "");
  mail.password = "wrong-password";
  const std::string refused = sender.CheckLogin(mail);
  EXPECT_THAT(refused, StartsWith("SMTP: "));
  EXPECT_THAT(refused, Not(HasSubstr("wrong-password")));
  // Logins records every attempt by user name, including the failed one, so there are two entries.
  EXPECT_EQ(sink.Logins(), (std::vector<std::string>{"alerts", "alerts"}));
  EXPECT_TRUE(sink.Received().empty());

  EXPECT_THAT(sender.CheckLogin(To(ClosedPort())), StartsWith("SMTP: "));
}

}  // namespace
}  // namespace quorb
