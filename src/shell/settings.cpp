#include "shell/settings.h"

#include <limits>

#include "formats/text.h"
#include "shell/ini_file.h"

namespace quorb {

namespace {

class Reader {
 public:
  explicit Reader(const IniFile& ini) : ini_(ini) {}

  void Text(const char* section, const char* key, std::string& field) const {
    if (auto value = ini_.Get(section, key)) field = *value;
  }
  void Integer(const char* section, const char* key, int& field) const {
    const auto value = ini_.Get(section, key);
    if (!value) return;
    const auto number = ParseInteger(*value);
    if (number && *number >= std::numeric_limits<int>::min() &&
        *number <= std::numeric_limits<int>::max()) {
      field = static_cast<int>(*number);
    }
  }
  void Boolean(const char* section, const char* key, bool& field) const {
    const auto value = ini_.Get(section, key);
    if (!value) return;
    if (const auto number = ParseInteger(*value)) field = *number != 0;
  }

 private:
  const IniFile& ini_;
};

}  // namespace

Settings LoadSettings(Env& env, const std::filesystem::path& ini_path) {
  const IniFile ini = IniFile::Load(env, ini_path);
  const Reader read(ini);
  Settings s;
  read.Text("General", "QtyAvail", s.QtyAvail);
  read.Text("General", "PrcLvl", s.PrcLvl);
  read.Text("General", "SRPPrcLvl", s.SRPPrcLvl);
  read.Text("General", "SoPrefix", s.SoPrefix);
  read.Text("General", "SellFromStore", s.SellFromStore);
  read.Boolean("General", "InitUDF", s.InitUDF);
  read.Text("General", "Threshold", s.Threshold);
  read.Boolean("General", "SetCustomerImport", s.SetCustomerImport);
  read.Text("General", "SetCustomerImportField", s.SetCustomerImportField);
  read.Text("General", "SetCustomerImportValue", s.SetCustomerImportValue);
  read.Text("General", "SynchWebStatusField", s.SynchWebStatusField);
  read.Integer("General", "ArchiveDays", s.ArchiveDays);
  read.Text("ECM", "PathToECM", s.PathToECM);
  read.Text("ECM", "InRcvdFolder", s.InRcvdFolder);
  read.Text("ECM", "ECMSwitches", s.ECMSwitches);
  read.Text("Database", "Host", s.Host);
  read.Text("Database", "ClientDir", s.ClientDir);
  read.Text("Database", "HTTPDir", s.HTTPDir);
  read.Text("Database", "Username", s.Username);
  read.Text("Database", "Password", s.Password);
  read.Text("Database", "APIKey", s.APIKey);
  read.Text("Database", "devHost", s.devHost);
  read.Text("Database", "devUsername", s.devUsername);
  read.Text("Database", "devPassword", s.devPassword);
  read.Integer("Database", "SFTPPort", s.SFTPPort);
  read.Integer("Database", "devSFTPPort", s.devSFTPPort);
  read.Boolean("Notifications", "Enabled", s.Enabled);
  read.Text("Notifications", "EmailList", s.EmailList);
  read.Text("Notifications", "FromEmail", s.FromEmail);
  read.Text("Notifications", "EmailHost", s.EmailHost);
  read.Text("Notifications", "EmailUser", s.EmailUser);
  read.Text("Notifications", "EmailPass", s.EmailPass);
  read.Integer("Notifications", "EmailPort", s.EmailPort);
  read.Integer("Notifications", "NotifyHours", s.NotifyHours);
  return s;
}

}  // namespace quorb
