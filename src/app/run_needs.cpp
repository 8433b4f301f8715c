/*
 * Gathers every missing setting, file or folder that the requested import or export needs, before
 * any run has an effect. All the problems are reported together in one runtime_error rather than
 * one at a time. When nothing is missing, it creates the archive folder.
 */
#include "app/run_needs.h"

#include <stdexcept>
#include <vector>

#include "ecm/ecm_folders.h"
#include "shell/env.h"
#include "shell/folders.h"
#include "shell/run_context.h"
#include "shell/settings.h"
#include "webstore/access_word.h"

namespace quorb {

namespace {

// Only the type from StatusOf is compared, so a missing path or one of another type gives false.
bool Is(Env& env, const std::filesystem::path& path, FileStatus::Type type) {
  return env.StatusOf(path).type == type;
}

}  // namespace

void CheckRunNeeds(Env& env, const Folders& folders, const RunContext& ctx,
                   const Settings& settings, const std::string& access_word, RunsRequested runs) {
  // With neither run requested, nothing is checked and the archive folder is not created.
  if (!runs.import && !runs.exporting) return;
  std::vector<std::string> missing;
  const std::filesystem::path ini = folders.SettingsFile();
  if (!Is(env, ini, FileStatus::Type::kRegular)) {
    missing.push_back("the settings file \"" + ini.string() + "\" is missing");
  }
  // Only an empty value counts as missing; a value of spaces passes.
  const auto need = [&](const std::string& value, const char* key) {
    if (value.empty()) missing.push_back(std::string("[Database] ") + key + " is empty");
  };
  need(settings.Host, "Host");
  // Host is always needed; the user name comes from the dev keys in DevMode and from Username
  // otherwise.
  if (ctx.DevMode) {
    need(settings.devHost, "devHost");
    need(settings.devUsername, "devUsername");
  } else {
    need(settings.Username, "Username");
  }
  if (runs.exporting && access_word.empty()) {
    missing.push_back("the access word file \"" +
                      (folders.SubsidiaryFolder() / kAccessWordFile).string() +
                      "\" is missing or empty");
  }
  if (runs.import) {
    // EcmFolder may throw when PathToECM names no folder; catching the error here lets the
    // remaining problems still be listed.
    try {
      const std::filesystem::path program = EcmFolder(settings) / "ecmproc.exe";
      if (!Is(env, program, FileStatus::Type::kRegular)) {
        missing.push_back("the ECM program \"" + program.string() +
                          "\" ([ECM] PathToECM) is missing");
      }
    } catch (const std::exception&) {
      missing.emplace_back("[ECM] PathToECM names no folder");
    }
    // The drop-ship and two-subsidiary documents go to ECM's polling folders; the store-ship
    // and customer documents to the inbound folder.
    const bool inbound_documents = (!ctx.EdiDropShip && !ctx.EdiDynamic) || ctx.AllCustomers;
    if (inbound_documents && settings.InRcvdFolder.empty()) {
      missing.emplace_back("[ECM] InRcvdFolder is empty");
    } else if (inbound_documents &&
               !Is(env, PathFromSetting(settings.InRcvdFolder), FileStatus::Type::kFolder)) {
      missing.push_back("the ECM inbound folder \"" + settings.InRcvdFolder +
                        "\" ([ECM] InRcvdFolder) is missing");
    }
  }
  if (!missing.empty()) {
    std::string text = "Cannot start the run: ";
    // For two problems A and B the message reads "Cannot start the run: A; B."
    for (std::size_t i = 0; i < missing.size(); ++i) text += (i ? "; " : "") + missing[i];
    throw std::runtime_error(text + ".");
  }
  // This is reached only when the list is empty.
  env.CreateFolders(folders.ArchiveFolder());
}

}  // namespace quorb
