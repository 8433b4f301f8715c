/*
 * Stands in for the store during a dry run: uploads are checked and logged, downloads are copied
 * from local files, and script calls throw.
 */
#include "webstore/dry_run_web_store.h"

#include <stdexcept>

#include "shell/env.h"
#include "shell/run_log.h"
#include "webstore/remote_paths.h"

namespace quorb {

void DryRunWebStore::PutFile(const std::filesystem::path& local, std::string_view remote_path) {
  const FileStatus status = env_.StatusOf(local);
  // Only a regular file passes, so a missing file or a folder fails here instead of being logged
  // as sent.
  if (status.type != FileStatus::Type::kRegular) {
    throw std::runtime_error("Cannot send \"" + local.string() + "\": the file is missing.");
  }
  log_.AddLogLine("Dry run: not sent: " + local.string() + " (" + std::to_string(status.size) +
                  " bytes) would go to the store as " + std::string(remote_path));
}

void DryRunWebStore::GetFile(std::string_view remote_path, const std::filesystem::path& local) {
  // The orders file comes from the named file when one is given; any other file is looked up by
  // its last path part, e.g. kRegistryGiftsInFile as "registry_gifts_to_proretail.csv" in the
  // downloads folder.
  const std::filesystem::path source =
      remote_path == remote::kOrdersFile && !orders_file_.empty()
          ? orders_file_
          : downloads_folder_ / std::filesystem::path(std::string(remote_path)).filename();
  if (env_.StatusOf(source).type != FileStatus::Type::kRegular) {
    throw std::runtime_error("a dry run does not ask the store for " + std::string(remote_path) +
                             ", and there is no \"" + source.string() +
                             "\" to read instead (a real run downloads it; /DRYRUN may name "
                             "the orders file)");
  }
  // The copy comes before the log line, so a failed copy logs nothing.
  env_.CopyFile(source, local);
  log_.AddLogLine("Dry run: the store is not asked for " + std::string(remote_path) + "; \"" +
                  source.string() + "\" is read instead.");
}

std::string DryRunWebStore::CallScript(std::string_view script) {
  // The query part may carry a key.
  throw std::logic_error("A dry run calls no store script, yet one was called: " +
                         std::string(script.substr(0, script.find('?'))));
}

}  // namespace quorb
