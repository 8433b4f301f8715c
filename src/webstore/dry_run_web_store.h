// The web store of a dry run: it is never reached. Uploads are only named in the run log
// (the files stay where the run wrote them), a download is served from the copy the last
// real run fetched (or a file the operator names), and a script call is refused: a dry run
// must not ask the store to do anything.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "webstore/web_store.h"

namespace quorb {

class Env;
class RunLog;

class DryRunWebStore : public WebStore {
 public:
  // Downloads are read from `downloads_folder` under the remote file's name; the orders file
  // from `orders_file` instead when it is not empty.
  DryRunWebStore(RunLog& log, Env& env, std::filesystem::path downloads_folder,
                 std::filesystem::path orders_file)
      : log_(log),
        env_(env),
        downloads_folder_(std::move(downloads_folder)),
        orders_file_(std::move(orders_file)) {}

  void ConnectFileDrop() override {}
  // Logs what would be sent where; throws when `local` is missing, as the real upload would.
  void PutFile(const std::filesystem::path& local, std::string_view remote_path) override;
  // Copies the local stand-in of the remote file to `local`; throws std::runtime_error naming
  // the stand-in when there is none.
  void GetFile(std::string_view remote_path, const std::filesystem::path& local) override;
  void CloseFileDrop() override {}
  // Always throws std::logic_error: the runs leave their script calls out in a dry run, so
  // reaching here is a fault that must not reach the store.
  std::string CallScript(std::string_view script) override;

 private:
  RunLog& log_;
  Env& env_;
  std::filesystem::path downloads_folder_;
  std::filesystem::path orders_file_;
};

}  // namespace quorb
