// The values of the subsidiary's Web.ini, one field per key, read once at start-up.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "shell/ini_keys.h"

namespace quorb {

class Env;

struct Settings {
  // [General]
  std::string QtyAvail = "Company";
  std::string PrcLvl = "1";
  std::string SRPPrcLvl = "1";
  std::string SoPrefix = "WEB";
  std::string SellFromStore = "001";
  bool InitUDF = true;
  std::string Threshold = "0";  // converted by its reader at each use
  bool SetCustomerImport = true;
  std::string SetCustomerImportField;
  std::string SetCustomerImportValue;
  std::string SynchWebStatusField;
  // Archive files older than this many days are removed at the end of a run; 0 keeps all.
  int ArchiveDays = 0;
  // [ECM]
  std::string PathToECM;
  std::string InRcvdFolder;
  std::string ECMSwitches = "-in";
  // Minutes after ECM took a web order's document by which the back office must hold it; an
  // order still missing then is reported as stuck (a key of this program).
  int ReconcileMinutes = 30;
  // [Database]: the web store's host and accounts
  std::string Host;
  std::string ClientDir;
  std::string HTTPDir;
  std::string Username;
  std::string Password;
  std::string APIKey;
  std::string devHost;
  std::string devUsername;
  std::string devPassword;
  // SSH ports of Host and devHost: keys of this program, for servers not on port 22.
  int SFTPPort = 22;
  int devSFTPPort = 22;
  // [Notifications]
  bool Enabled = false;
  std::string EmailList;
  std::string FromEmail;
  std::string EmailHost;
  std::string EmailUser;
  std::string EmailPass;
  int EmailPort = 21;
  int NotifyHours = 0;

  bool operator==(const Settings&) const = default;
};

// Reads every key of `ini_path` through `env`; a missing file, section or key gives the default,
// and a boolean or integer that is not a decimal integer gives the default too. Never fails.
Settings LoadSettings(Env& env, const std::filesystem::path& ini_path);

// Every key LoadSettings reads, with the kind of its value, in the order of Settings.
std::vector<IniKey> WebIniKeys();

}  // namespace quorb
