/*
 * Tests for how ECM folder paths are derived from Settings. The ECM folder is PathToECM up to its
 * last separator, with backslashes written as forward slashes. A polling file lies under Polling,
 * then the padded subsidiary followed by 0000, then IN/RECVD. The inbound file comes from
 * InRcvdFolder.
 */
#include "ecm/ecm_folders.h"

#include <gtest/gtest.h>

#include "shell/settings.h"

namespace quorb {
namespace {

TEST(EcmFolders, PollingInboundFolderOfTheSubsidiary) {
  const struct {
    const char* path_to_ecm;
    int sbs_no;
    const char* file;
  } cases[] = {
      {R"(C:\ECM\ecmproc.exe)", 1, "C:/ECM/Polling/0010000/IN/RECVD/SO.xml"},
      {R"(C:\ECM\ecmproc.exe)", 12, "C:/ECM/Polling/0120000/IN/RECVD/SO.xml"},
      {R"(C:\ECM\ecmproc.exe)", 1234, "C:/ECM/Polling/12340000/IN/RECVD/SO.xml"},
      {"/opt/ecm/ecmproc.exe", 2, "/opt/ecm/Polling/0020000/IN/RECVD/SO.xml"},
      {"/opt/ecm/", 2, "/opt/ecm/Polling/0020000/IN/RECVD/SO.xml"},
  };
  for (const auto& c : cases) {
    Settings s;
    s.PathToECM = c.path_to_ecm;
    EXPECT_EQ(PollingInboundFile(s, c.sbs_no, "SO.xml").string(), c.file);
  }
  // The subsidiary is padded to at least three digits and never cut: 1 gives 001, so the folder is
  // 0010000, while 1234 stays 1234 and gives 12340000.
  EXPECT_EQ(PollingSubsidiary(1), "001");
  EXPECT_EQ(PollingSubsidiary(1234), "1234");
}

TEST(EcmFolders, EcmFolderIsThePartUpToTheLastSeparator) {
  Settings s;
  s.PathToECM = R"(C:\ECM\ecmproc.exe)";
  EXPECT_EQ(EcmFolder(s).string(), "C:/ECM/");
  // An empty path, or a path with no separator, names no folder. EcmFolder throws for it, and so
  // does every path built on it.
  for (const char* unusable : {"", "ecmproc.exe"}) {
    s.PathToECM = unusable;
    EXPECT_THROW(EcmFolder(s), std::runtime_error) << unusable;
    EXPECT_THROW(PollingInboundFile(s, 1, "SO.xml"), std::runtime_error) << unusable;
  }
}

TEST(EcmFolders, InboundFolderFromTheSetting) {
  Settings s;
  s.InRcvdFolder = R"(C:\ECM\Inbound)";
  EXPECT_EQ(InboundFile(s, "Customer.xml").string(), "C:/ECM/Inbound/Customer.xml");
  s.InRcvdFolder = "";
  try {
    InboundFile(s, "Customer.xml");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    // The message names the setting, so the user knows which one to set.
    EXPECT_STREQ(e.what(), "The ECM inbound folder is not set (InRcvdFolder)");
  }
}

}  // namespace
}  // namespace quorb
