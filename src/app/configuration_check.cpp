/*
 * Runs the /CHECK pass. It first prints the parse messages and ignored arguments, then checks
 * Web.ini and Database.ini against their known keys and then the permissions of the configuration
 * files. Only when the permissions pass does it reach the peers a run uses. CheckIniFile serves
 * both ini files and tells its caller whether the file was there at all, and CheckDatabaseIni
 * resolves the database location even without Database.ini. Secrets from both files are given to
 * the report as soon as they are known, and the exit status follows the report's failure count.
 */
#include "app/configuration_check.h"

#include <exception>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "app/check_report.h"
#include "app/command_line.h"
#include "app/configuration_files.h"
#include "app/peer_checks.h"
#include "app/startup.h"
#include "backoffice/database_location.h"
#include "shell/env.h"
#include "shell/folders.h"
#include "shell/ini_file.h"
#include "shell/settings.h"

namespace quorb {

namespace {

namespace fs = std::filesystem;

// The problems of an ini file that is there against its keys; false when it is missing.
bool CheckIniFile(Env& env, const char* subject, const fs::path& file, std::span<const IniKey> keys,
                  CheckReport& report) {
  // The status is taken before reading so that a missing file can be told apart from an unreadable
  // one. A missing file returns false with nothing reported, which leaves the wording to the
  // caller.
  const FileStatus status = env.StatusOf(file);
  if (status.type == FileStatus::Type::kMissing) return false;
  IniFile ini;
  try {
    // A folder or any other non-regular entry is reported through the same catch as a read or
    // parse error, with "it is not a file" as the reason.
    if (status.type != FileStatus::Type::kRegular) throw std::runtime_error("it is not a file");
    ini = IniFile::Parse(env.ReadFile(file));
  } catch (const std::exception& error) {
    report.Fail(subject, file.string() + " cannot be read: " + error.what());
    // This returns true because the file is present, just unusable, so the caller must not also
    // report it as missing.
    return true;
  }
  // Each problem IniProblems finds against `keys` becomes its own failure, and only an empty list
  // gives the single Ok line.
  const std::vector<std::string> problems = IniProblems(ini, keys);
  for (const std::string& problem : problems) report.Fail(subject, problem);
  if (problems.empty()) {
    report.Ok(subject, file.string() + ": every section and key is known, every value of its kind");
  }
  return true;
}

std::optional<DatabaseLocation> CheckDatabaseIni(Env& env, const fs::path& program_folder,
                                                 CheckReport& report) {
  const fs::path file = DatabaseConfigFile(program_folder);
  // `present` only decides whether the default location gets an Ok line. The location is resolved
  // either way, because ResolveDatabaseAlias works without the file.
  const bool present = CheckIniFile(env, "Database.ini", file, DatabaseIniKeys(), report);
  try {
    DatabaseLocation location = ResolveDatabaseAlias(env, program_folder);
    // The location's secrets reach the report before the database is reached.
    for (const std::string& secret : location.Secrets()) report.AddSecret(secret);
    if (!present) {
      report.Ok("Database.ini",
                "none (" + file.string() + "), so " + location.Describe() + " is used");
    }
    // A resolved location lets the caller check the back office, while nullopt makes it skip the
    // database.
    return location;
  } catch (const std::exception& error) {
    report.Fail("Database.ini", error.what());
    return std::nullopt;
  }
}

}  // namespace

int RunConfigurationCheck(const CommandLine& command_line, const fs::path& program_folder, Env& env,
                          std::FILE* out, std::FILE* err) {
  // These go to `err` before anything else, so a typo or a bad /SBSNO value shows even when the
  // check stops just below for a missing subsidiary.
  for (const std::string& message : command_line.messages) {
    std::fprintf(err, "%s\n", message.c_str());
  }
  for (const std::string& argument : command_line.ignored) {
    std::fprintf(err, "ignored argument %s\n", argument.c_str());
  }
  const RunContext& ctx = command_line.ctx;
  // -1 means no /SBSNO was given. Without it no folder can be named, so the function returns
  // before any report line.
  if (ctx.SbsNo == -1) {
    std::fputs("No subsidiary number given: /CHECK needs /SBSNO followed by a number.\n", err);
    return kExitNoSubsidiary;
  }
  const Folders folders(program_folder, ctx);
  CheckReport report(out, err);
  report.Note("Checking the configuration of subsidiary " + std::to_string(ctx.SbsNo) + " in " +
              program_folder.string() + "; nothing is changed.");
  // With AutoRun set the check only notes it, and no run is started.
  if (ctx.AutoRun) report.Note("The run switches are not acted on: /CHECK runs no run.");

  const fs::path web_ini = folders.SettingsFile();
  // A missing Web.ini is a failure, not a skip, because LoadSettings below still goes on with
  // every default.
  if (!CheckIniFile(env, "Web.ini", web_ini, WebIniKeys(), report)) {
    report.Fail("Web.ini", web_ini.string() +
                               " is missing: every setting takes its default and no run can "
                               "reach the store");
  }
  const Settings settings = LoadSettings(env, web_ini);
  // The four password-like settings are passed by pointer into `settings`, so the list copies no
  // strings.
  for (const std::string* secret :
       {&settings.Password, &settings.devPassword, &settings.APIKey, &settings.EmailPass}) {
    report.AddSecret(*secret);
  }
  const std::optional<DatabaseLocation> location = CheckDatabaseIni(env, program_folder, report);

  // `true` adds the access word file to the rules, which the start's own CheckConfigurationFiles
  // leaves out.
  const std::vector<std::string> unsafe = ConfigurationFileProblems(env, folders, true);
  for (const std::string& problem : unsafe) report.Fail("permissions", problem);
  if (unsafe.empty()) {
    report.Ok("permissions",
              "Web.ini, Database.ini, import_access_word and the working folder are their "
              "owner's alone");
  }

  // Anyone who may change the configuration chooses where the passwords go: they go
  // nowhere until the permissions are put right, as a run would refuse to start.
  if (!unsafe.empty()) {
    report.Skip("peers", "not reached until the permissions are put right");
  } else {
    // Only the database needs the resolved location. The file drops, web server, ECM and mail
    // checks run without it.
    if (location) {
      CheckBackOffice(*location, ctx, report);
    } else {
      report.Skip("database", "not reached until Database.ini is put right");
    }
    CheckFileDrops(settings, folders, env, report);
    CheckWebServer(settings, report);
    CheckEcm(settings, env, report);
    CheckAlertMail(settings, ctx, command_line.check_mail, env, report);
  }

  // Say 12 checks are counted. With no failure this prints "All 12 checks passed." and returns
  // kExitOk; with 2 failures it prints "2 of 12 checks failed." and returns kExitRunError.
  if (report.Failures() == 0) {
    report.Note("All " + std::to_string(report.Checks()) + " checks passed.");
    return kExitOk;
  }
  report.Note(std::to_string(report.Failures()) + " of " + std::to_string(report.Checks()) +
              " checks failed.");
  return kExitRunError;
}

}  // namespace quorb
