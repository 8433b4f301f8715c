// Where documents are dropped for ECM: the inbound folder named by InRcvdFolder, and the
// subsidiary's polling inbound folder under the ECM folder. Settings may use "\" or "/".
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quorb {

struct Settings;

// InRcvdFolder + "\" + `file_name`. Throws std::runtime_error when InRcvdFolder is empty, so
// no document lands in a folder nobody configured.
std::filesystem::path InboundFile(const Settings& settings, std::string_view file_name);

// The ECM folder: PathToECM up to and including its last separator. Throws
// std::runtime_error when PathToECM names no folder.
std::filesystem::path EcmFolder(const Settings& settings);

// The subsidiary number with at least three digits: 1 gives 001, 1234 gives 1234.
std::string PollingSubsidiary(int sbs_no);

// The ECM folder, "Polling\", the three-digit subsidiary, "0000\IN\RECVD\" and `file_name`:
// for subsidiary 1 and C:\ECM\ecmproc.exe, C:\ECM\Polling\0010000\IN\RECVD\SO.xml. Throws as
// EcmFolder does.
std::filesystem::path PollingInboundFile(const Settings& settings, int sbs_no,
                                         std::string_view file_name);

}  // namespace quorb
