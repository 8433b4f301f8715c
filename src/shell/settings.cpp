/*
 * Maps each Web.ini key to a member of Settings and loads a Settings by walking that one table.
 * kSettingKeys pairs an IniKey (section, key, value kind) with a Field, a variant of member
 * pointers to a string, int or bool member. WebIniKeys copies the IniKeys out in table order.
 * LoadSettings looks each key up in the loaded IniFile and lets the ReadInto visitor store the
 * text according to the member's type. A key that is absent leaves the member's default
 * initializer in place.
 */
#include "shell/settings.h"

#include <limits>
#include <variant>

#include "formats/text.h"
#include "shell/ini_file.h"

namespace quorb {

namespace {

using Field = std::variant<std::string Settings::*, int Settings::*, bool Settings::*>;

// One row of the table: the key as the configuration check sees it, and the member it fills. The
// member's type, not ValueKind, decides the conversion: Threshold is listed as kInteger but is a
// string member, so its text is stored unconverted.
struct SettingKey {
  IniKey key;
  Field field;
};

// Every key of Web.ini and the field it is read into: LoadSettings reads these and no other
// key, and the configuration check takes any other key for a typo.
const SettingKey kSettingKeys[] = {
    {{"General", "QtyAvail", ValueKind::kText}, &Settings::QtyAvail},
    {{"General", "PrcLvl", ValueKind::kText}, &Settings::PrcLvl},
    {{"General", "SRPPrcLvl", ValueKind::kText}, &Settings::SRPPrcLvl},
    {{"General", "SoPrefix", ValueKind::kText}, &Settings::SoPrefix},
    {{"General", "SellFromStore", ValueKind::kText}, &Settings::SellFromStore},
    {{"General", "InitUDF", ValueKind::kSwitch}, &Settings::InitUDF},
    {{"General", "Threshold", ValueKind::kInteger}, &Settings::Threshold},
    {{"General", "SetCustomerImport", ValueKind::kSwitch}, &Settings::SetCustomerImport},
    {{"General", "SetCustomerImportField", ValueKind::kText}, &Settings::SetCustomerImportField},
    {{"General", "SetCustomerImportValue", ValueKind::kText}, &Settings::SetCustomerImportValue},
    {{"General", "SynchWebStatusField", ValueKind::kText}, &Settings::SynchWebStatusField},
    {{"General", "ArchiveDays", ValueKind::kInteger}, &Settings::ArchiveDays},
    {{"ECM", "PathToECM", ValueKind::kText}, &Settings::PathToECM},
    {{"ECM", "InRcvdFolder", ValueKind::kText}, &Settings::InRcvdFolder},
    {{"ECM", "ECMSwitches", ValueKind::kText}, &Settings::ECMSwitches},
    {{"ECM", "ReconcileMinutes", ValueKind::kInteger}, &Settings::ReconcileMinutes},
    {{"Database", "Host", ValueKind::kHost}, &Settings::Host},
    {{"Database", "ClientDir", ValueKind::kText}, &Settings::ClientDir},
    {{"Database", "HTTPDir", ValueKind::kText}, &Settings::HTTPDir},
    {{"Database", "Username", ValueKind::kText}, &Settings::Username},
    {{"Database", "Password", ValueKind::kSecret}, &Settings::Password},
    {{"Database", "APIKey", ValueKind::kSecret}, &Settings::APIKey},
    {{"Database", "devHost", ValueKind::kHost}, &Settings::devHost},
    {{"Database", "devUsername", ValueKind::kText}, &Settings::devUsername},
    {{"Database", "devPassword", ValueKind::kSecret}, &Settings::devPassword},
    {{"Database", "SFTPPort", ValueKind::kPort}, &Settings::SFTPPort},
    {{"Database", "devSFTPPort", ValueKind::kPort}, &Settings::devSFTPPort},
    {{"Notifications", "Enabled", ValueKind::kSwitch}, &Settings::Enabled},
    {{"Notifications", "EmailList", ValueKind::kText}, &Settings::EmailList},
    {{"Notifications", "FromEmail", ValueKind::kText}, &Settings::FromEmail},
    {{"Notifications", "EmailHost", ValueKind::kHost}, &Settings::EmailHost},
    {{"Notifications", "EmailUser", ValueKind::kText}, &Settings::EmailUser},
    {{"Notifications", "EmailPass", ValueKind::kSecret}, &Settings::EmailPass},
    {{"Notifications", "EmailPort", ValueKind::kPort}, &Settings::EmailPort},
    {{"Notifications", "NotifyHours", ValueKind::kInteger}, &Settings::NotifyHours},
};

// Reads one value into its field. A boolean or integer that is not a decimal integer
// leaves the default.
struct ReadInto {
  Settings& settings;
  const std::string& value;

  // Text members take the value exactly as IniFile returned it; nothing is trimmed or checked
  // here.
  void operator()(std::string Settings::*field) const { settings.*field = value; }
  // A number outside int is dropped, not clamped: "3000000000" parses but exceeds the int maximum,
  // so the member keeps its default.
  void operator()(int Settings::*field) const {
    const auto number = ParseInteger(value);
    if (number && *number >= std::numeric_limits<int>::min() &&
        *number <= std::numeric_limits<int>::max()) {
      settings.*field = static_cast<int>(*number);
    }
  }
  // Any nonzero integer is true: "2" and "-1" give true and "0" gives false. Text such as "yes"
  // does not parse, so the default stays.
  void operator()(bool Settings::*field) const {
    if (const auto number = ParseInteger(value)) settings.*field = *number != 0;
  }
};

}  // namespace

// Keys come out in the order of kSettingKeys.
std::vector<IniKey> WebIniKeys() {
  std::vector<IniKey> keys;
  for (const SettingKey& setting : kSettingKeys) keys.push_back(setting.key);
  return keys;
}

// Starts from a default-constructed Settings, so each member whose section or key is missing keeps
// its initializer.
Settings LoadSettings(Env& env, const std::filesystem::path& ini_path) {
  const IniFile ini = IniFile::Load(env, ini_path);
  Settings s;
  for (const SettingKey& setting : kSettingKeys) {
    if (const auto value = ini.Get(setting.key.section, setting.key.key)) {
      // std::visit picks the ReadInto overload that matches the member pointer's type. The visitor
      // holds references to s and *value, which are valid only for this statement.
      std::visit(ReadInto{s, *value}, setting.field);
    }
  }
  return s;
}

}  // namespace quorb
