/*
 * Builds the paths of the ECM drop folders from the settings. The inbound folder comes from
 * InRcvdFolder, and the polling folder from the folder part of PathToECM; each path is passed
 * through PathFromSetting.
 */
#include "ecm/ecm_folders.h"

#include <fmt/format.h>

#include <stdexcept>

#include "shell/folders.h"
#include "shell/settings.h"

namespace quorb {

namespace {

// PathToECM up to and including its last separator, as written in the setting.
std::string EcmFolderText(const Settings& settings) {
  // Either separator counts, so "C:\ECM\ecmproc.exe" and "C:/ECM/ecmproc.exe" both give their
  // folder with its trailing separator, such as "C:\ECM\".
  const size_t separator = settings.PathToECM.find_last_of("\\/");
  if (separator == std::string::npos) {
    throw std::runtime_error("The ECM folder is not set: PathToECM names no folder (\"" +
                             settings.PathToECM + "\")");
  }
  return settings.PathToECM.substr(0, separator + 1);
}

}  // namespace

std::filesystem::path InboundFile(const Settings& settings, std::string_view file_name) {
  if (settings.InRcvdFolder.empty()) {
    throw std::runtime_error("The ECM inbound folder is not set (InRcvdFolder)");
  }
  return PathFromSetting(settings.InRcvdFolder + "\\" + std::string(file_name));
}

std::filesystem::path EcmFolder(const Settings& settings) {
  return PathFromSetting(EcmFolderText(settings));
}

std::string PollingSubsidiary(int sbs_no) {
  return fmt::format("{:03d}", sbs_no);
}

std::filesystem::path PollingInboundFile(const Settings& settings, int sbs_no,
                                         std::string_view file_name) {
  // The folder text keeps its trailing separator, so the parts join without doubling it:
  // subsidiary 7 under "C:\ECM\" gives "C:\ECM\Polling\0070000\IN\RECVD\" followed by the file
  // name.
  return PathFromSetting(EcmFolderText(settings) + "Polling\\" + PollingSubsidiary(sbs_no) +
                         "0000\\IN\\RECVD\\" + std::string(file_name));
}

}  // namespace quorb
