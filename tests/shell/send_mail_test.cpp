#include "shell/send_mail.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/smtp_sink.h"

namespace quorb {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using testing::ClosedPort;
using testing::SmtpSink;

TEST(SendMail, DeliversHighPriorityPlainTextToEveryRecipientWithoutLogin) {
  SmtpSink sink;
  const std::string error =
      SendMail("127.0.0.1", "", "", "line one\r\nline two", "QuorbSynch Alert",
               "ops@example.com, night@example.com", "sync@example.com", sink.port());
  ASSERT_EQ(error, "");
  const auto mails = sink.Received();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].envelope,
            "helo: 127.0.0.1\nfrom: sync@example.com\nto: ops@example.com\n"
            "to: night@example.com\nauth: none\n");
  EXPECT_THAT(mails[0].data, HasSubstr("Subject: QuorbSynch Alert\r\n"));
  EXPECT_THAT(mails[0].data, HasSubstr("X-Priority: 1 (Highest)\r\n"));
  EXPECT_THAT(mails[0].data, HasSubstr("Content-Type: text/plain"));
  EXPECT_THAT(mails[0].data, HasSubstr("To: ops@example.com, night@example.com\r\n"));
  EXPECT_THAT(mails[0].data, HasSubstr("\r\n\r\nline one\r\nline two\r\n"));
}

TEST(SendMail, LogsInWhenAUserIsGiven) {
  SmtpSink sink("alerts", "mail-pass-1");
  EXPECT_EQ(SendMail("127.0.0.1", "alerts", "mail-pass-1", "body", "s", "a@example.com",
                     "b@example.com", sink.port()),
            "");
  ASSERT_EQ(sink.Received().size(), 1u);
  EXPECT_THAT(sink.Received()[0].envelope, HasSubstr("auth: alerts\n"));
}

TEST(SendMail, FailuresComeBackAsTextWithoutThePassword) {
  SmtpSink sink("alerts", "right-password");
  const std::string refused = SendMail("127.0.0.1", "alerts", "wrong-password", "body", "s",
                                       "a@example.com", "b@example.com", sink.port());
  EXPECT_THAT(refused, StartsWith("SMTP: "));
  EXPECT_THAT(refused, Not(HasSubstr("wrong-password")));
  EXPECT_TRUE(sink.Received().empty());

  const std::string down = SendMail("127.0.0.1", "", "", "body", "s", "a@example.com",
                                    "b@example.com", ClosedPort());
  EXPECT_THAT(down, StartsWith("SMTP: "));
}

}  // namespace
}  // namespace quorb
