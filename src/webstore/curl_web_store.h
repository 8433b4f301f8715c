// The real web store: the SFTP file drop and the HTTP script client over libcurl. It reads
// the settings and DevMode at each call, so a changed switch takes effect at the next
// connection.
#pragma once

#include "shell/env.h"
#include "shell/run_context.h"
#include "shell/settings.h"
#include "webstore/http_script_client.h"
#include "webstore/sftp_file_drop.h"
#include "webstore/web_store.h"
#include "webstore/web_store_options.h"

namespace quorb {

class CurlWebStore final : public WebStore {
 public:
  // `ctx` and `settings` are read when used; they must outlive the web store.
  CurlWebStore(const RunContext& ctx, const Settings& settings, Env& env, WebStoreOptions options);

  void ConnectFileDrop() override { file_drop_.Connect(); }
  void PutFile(const std::filesystem::path& local, std::string_view remote_path) override {
    file_drop_.Put(local, remote_path);
  }
  void GetFile(std::string_view remote_path, const std::filesystem::path& local) override {
    file_drop_.Get(remote_path, local);
  }
  void CloseFileDrop() override { file_drop_.Close(); }
  std::string CallScript(std::string_view script) override { return scripts_.CallScript(script); }

 private:
  SftpFileDrop file_drop_;
  HttpScriptClient scripts_;
};

}  // namespace quorb
