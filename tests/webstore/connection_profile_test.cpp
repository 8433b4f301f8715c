// Addresses of the file drop and the scripts, and the ports beyond Web.ini's own keys.
#include "webstore/connection_profile.h"

#include <gtest/gtest.h>

#include "shell/folders.h"
#include "shell/settings.h"
#include "support/test_env.h"

namespace quorb {
namespace {

TEST(ConnectionProfile, DevModeChoosesTheDevelopmentHostAccountAndPort) {
  Settings settings;
  settings.Host = "shop.example.com:8080";
  settings.Username = "live";
  settings.Password = "live-pw";
  settings.devHost = "dev.example.com";
  settings.devUsername = "dev";
  settings.devPassword = "dev-pw";
  WebStoreOptions options;
  options.dev_sftp_port = 2222;
  RunContext ctx;
  const ConnectionProfile live = ActiveProfile(ctx, settings, options);
  // Host's ":8080" is dropped, and the live port is 22 from the options' defaults, not the HTTP
  // port.
  EXPECT_EQ(live.host + " " + std::to_string(live.port) + " " + live.user + " " + live.password,
            "shop.example.com 22 live live-pw");
  ctx.DevMode = true;
  // Dev mode switches host, account and password together, and takes its port from dev_sftp_port.
  const ConnectionProfile dev = ActiveProfile(ctx, settings, options);
  EXPECT_EQ(dev.host + " " + std::to_string(dev.port) + " " + dev.user + " " + dev.password,
            "dev.example.com 2222 dev dev-pw");
}

TEST(ConnectionProfile, HostWithoutPort) {
  // A bracketed IPv6 address loses its brackets and its port; a bare "::1" has colons but is
  // returned whole as a host with no port.
  const std::pair<const char*, const char*> cases[] = {
      {"shop.example.com", "shop.example.com"},
      {"shop.example.com:8080", "shop.example.com"},
      {"10.0.0.5:80", "10.0.0.5"},
      {"[::1]:8080", "::1"},
      {"::1", "::1"},
      {"", ""},
  };
  for (const auto& [host, expected] : cases) EXPECT_EQ(HostWithoutPort(host), expected) << host;
}

TEST(ConnectionProfile, FileAndScriptAddresses) {
  const ConnectionProfile profile{"shop.example.com", 22, "u", "p"};
  // An empty client dir adds nothing to the path.
  EXPECT_EQ(FileUrl(profile, "", "/var/import/Items.csv"),
            "sftp://shop.example.com:22/var/import/Items.csv");
  // A client dir is percent-encoded (space as %20, # as %23) and put before the remote path.
  EXPECT_EQ(FileUrl(profile, "/home/my shop#1", "/var/import/Items.csv"),
            "sftp://shop.example.com:22/home/my%20shop%231/var/import/Items.csv");
  // An IPv6 host is bracketed again inside the URL.
  EXPECT_EQ(FileUrl({"::1", 2222, "u", "p"}, "shop", "/a.csv"), "sftp://[::1]:2222/shop/a.csv");

  Settings settings;
  settings.Host = "shop.example.com:8080";
  settings.HTTPDir = "/store";
  // ScriptUrl keeps Host's port 8080, puts HTTPDir before the path, and leaves the query
  // unencoded, space included.
  EXPECT_EQ(ScriptUrl(settings, "/x.php?APIKey=a b"),
            "http://shop.example.com:8080/store/x.php?APIKey=a b");
  EXPECT_EQ(MaskQuery("http://h/x.php?APIKey=secret"), "http://h/x.php?APIKey=****");
  // Every query value is masked, and a parameter without "=" is masked whole.
  EXPECT_EQ(MaskQuery("http://h/x.php?hash=a&b=c&word"), "http://h/x.php?hash=****&b=****&****");
  EXPECT_EQ(MaskQuery("http://h/x.php"), "http://h/x.php");
}

TEST(WebStoreOptions, SshPortsComeFromOptionalKeysOfWebIni) {
  testing::TempDir program;
  RunContext ctx;
  ctx.SbsNo = 1;
  const Folders folders(program.path(), ctx);
  // With no Web.ini written, the defaults apply.
  EXPECT_EQ(
      LoadWebStoreOptions(folders, LoadSettings(DefaultEnv(), folders.SettingsFile())).sftp_port,
      22);
  testing::WriteText(folders.SettingsFile(),
                     "[Database]\r\nHost=h\r\nsftpport=2200\r\ndevSFTPPort=70000\r\n");
  const WebStoreOptions options =
      LoadWebStoreOptions(folders, LoadSettings(DefaultEnv(), folders.SettingsFile()));
  EXPECT_EQ(options.sftp_port, 2200);
  EXPECT_EQ(options.dev_sftp_port, 22);
  // The known-hosts folder is derived from the program folder, not read from Web.ini.
  EXPECT_EQ(options.known_hosts_folder, program.path() / "KnownHosts");
}

}  // namespace
}  // namespace quorb
