// Host keys of the file drop, trusted on first use. OpenSSH's client with
// StrictHostKeyChecking=accept-new is the oracle: at first contact, with the same key and
// with a changed key, both must take the same decision.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "support/test_env.h"
#include "support/web_store_sim.h"
#include "webstore/curl_web_store.h"
#include "webstore/known_hosts.h"
#include "webstore/remote_paths.h"

namespace quorb {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::ReadText;
using testing::TempDir;
using testing::WebStoreSim;
using testing::WriteText;

class HostKeys : public ::testing::Test {
 protected:
  // Connects and uploads a file, as a run does; false when the connection was refused.
  bool WeAccept(Env& env = DefaultEnv()) {
    CurlWebStore store(ctx, settings, env, sim.StoreOptions(folder / "KnownHosts"));
    try {
      store.ConnectFileDrop();
    } catch (const std::exception& e) {
      last_error = e.what();
      return false;
    }
    WriteText(folder / "Items.csv", "items");
    store.PutFile(folder / "Items.csv", remote::kItemsFile);
    store.CloseFileDrop();
    return true;
  }

  // What OpenSSH decides about the same server with `known_hosts` and `checking`.
  bool OpenSshAccepts(const fs::path& known_hosts, const std::string& checking = "accept-new") {
    const fs::path output = folder / "ssh.out";
    const std::string command =
        "ssh -F /dev/null -o BatchMode=yes -o PreferredAuthentications=password -o "
        "HashKnownHosts=no "
        "-o GlobalKnownHostsFile=/dev/null -o StrictHostKeyChecking=" +
        checking + " -o UserKnownHostsFile='" + known_hosts.string() + "' -p " +
        std::to_string(sim.sftp_port()) + " shop@127.0.0.1 true </dev/null >'" + output.string() +
        "' 2>&1";
    // Without a password in batch mode the login itself always fails; only the host key
    // decision before it matters here.
    (void)std::system(command.c_str());
    return ReadText(output).find("Host key verification failed.") == std::string::npos;
  }

  // "type base64" of the first entry of a known-hosts file.
  static std::string KeyOf(const fs::path& known_hosts) {
    std::istringstream line(ReadText(known_hosts));
    std::string host, type, key;
    line >> host >> type >> key;
    return type + " " + key;
  }

  fs::path OurFile() const {
    return folder / "KnownHosts" / ("127.0.0.1_" + std::to_string(sim.sftp_port()));
  }

  WebStoreSim sim;
  TempDir folder;
  RunContext ctx;
  Settings settings = sim.MakeSettings();
  std::string last_error;
};

TEST_F(HostKeys, DecisionsMatchOpenSshAcceptNew) {
  const fs::path theirs = folder / "openssh_known_hosts";

  // First contact: the key is recorded, as OpenSSH records it.
  EXPECT_TRUE(OpenSshAccepts(theirs));
  EXPECT_TRUE(WeAccept());
  EXPECT_EQ(KeyOf(OurFile()), KeyOf(theirs));
  EXPECT_THAT(
      ReadText(OurFile()),
      ::testing::StartsWith("[127.0.0.1]:" + std::to_string(sim.sftp_port()) + " ssh-ed25519 "));
  // Our record is a known_hosts file that OpenSSH itself reads.
  EXPECT_TRUE(OpenSshAccepts(OurFile(), "yes"));

  // The same key connects.
  EXPECT_TRUE(OpenSshAccepts(theirs));
  EXPECT_TRUE(WeAccept());

  // A changed key is refused, and nothing is transferred.
  fs::remove(sim.LiveFile(remote::kItemsFile));
  const std::string recorded = ReadText(OurFile());
  sim.ChangeHostKey(WebStoreSim::KeyChange::kSameType);
  EXPECT_FALSE(OpenSshAccepts(theirs));
  EXPECT_FALSE(WeAccept());
  EXPECT_THAT(last_error, HasSubstr("its host key (ssh-ed25519) differs from the key recorded in " +
                                    OurFile().string() + "; the connection is refused."));
  EXPECT_FALSE(fs::exists(sim.LiveFile(remote::kItemsFile)));
  EXPECT_EQ(ReadText(OurFile()), recorded);

  // So is a key of another type.
  sim.ChangeHostKey(WebStoreSim::KeyChange::kOtherType);
  EXPECT_FALSE(OpenSshAccepts(theirs));
  EXPECT_FALSE(WeAccept());
  EXPECT_THAT(last_error, HasSubstr("no longer shows a host key of the type recorded"));
  EXPECT_FALSE(fs::exists(sim.LiveFile(remote::kItemsFile)));

  // Once a person removes the record, the new key is trusted.
  fs::remove(OurFile());
  EXPECT_TRUE(WeAccept());
  EXPECT_THAT(ReadText(OurFile()), HasSubstr(" ecdsa-sha2-nistp256 "));
}

TEST_F(HostKeys, EachServerHasItsOwnRecord) {
  EXPECT_TRUE(WeAccept());
  ctx.DevMode = true;
  EXPECT_TRUE(WeAccept());
  EXPECT_TRUE(fs::exists(OurFile()));
  EXPECT_TRUE(
      fs::exists(folder / "KnownHosts" / ("127.0.0.1_" + std::to_string(sim.dev_sftp_port()))));
}

// A record that cannot be read, parsed or written never lets a key pass unchecked.
TEST_F(HostKeys, UnusableKnownHostsFileFailsClosed) {
  fs::create_directories(OurFile());  // a folder where the file belongs
  EXPECT_FALSE(WeAccept());
  EXPECT_THAT(last_error,
              HasSubstr("cannot be used (not a regular file); the connection is refused."));
  fs::remove(OurFile());

  WriteText(OurFile(), "[127.0.0.1]:22 ssh-ed25519\n");
  EXPECT_FALSE(WeAccept());
  EXPECT_THAT(last_error, HasSubstr("cannot be used (line 1 is not a host key)"));
  fs::remove(OurFile());

  struct ReadOnlyDisk : EnvWrapper {
    ReadOnlyDisk() : EnvWrapper(DefaultEnv()) {}
    std::unique_ptr<AtomicFile> NewAtomicFile(const fs::path& path,
                                              FileAccess = FileAccess::kShared) override {
      throw std::runtime_error("Cannot create file \"" + path.string() +
                               "\". Read-only file system");
    }
  } read_only;
  EXPECT_FALSE(WeAccept(read_only));
  EXPECT_THAT(last_error, HasSubstr("Read-only file system); the connection is refused."));
  EXPECT_FALSE(fs::exists(OurFile()));
  EXPECT_FALSE(fs::exists(sim.LiveFile(remote::kItemsFile)));

  EXPECT_TRUE(WeAccept());
}

}  // namespace
}  // namespace quorb
