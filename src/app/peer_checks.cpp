/*
 * Checks each peer a run reaches for /CHECK: the back-office database, the live and dev file
 * drops, the web server, the ECM program and inbound folder, and the alert mail server. Each check
 * writes its own Ok, Fail or Skip lines and catches its own exceptions, so one unreachable peer
 * does not stop the others. The file-drop and web-server checks share a 30-second timeout.
 * CheckAlertMail sends a mail only when send_test_mail is set.
 */
#include "app/peer_checks.h"

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <exception>
#include <string>

#include "app/back_office.h"
#include "app/check_report.h"
#include "backoffice/connection.h"
#include "backoffice/custom_queries.h"
#include "backoffice/database_location.h"
#include "ecm/ecm_folders.h"
#include "registry/registry_lookups.h"
#include "shell/env.h"
#include "shell/folders.h"
#include "shell/mail_sender.h"
#include "shell/run_context.h"
#include "shell/settings.h"
#include "webstore/connection_profile.h"
#include "webstore/http_script_client.h"
#include "webstore/sftp_file_drop.h"
#include "webstore/smtp_mail_sender.h"
#include "webstore/web_store_options.h"

namespace quorb {

namespace {

namespace fs = std::filesystem;

// This is used as the file drops' operation timeout and as both timeouts of the web server's
// HttpScriptClient.
constexpr std::chrono::seconds kPeerTimeout{30};

void CheckFileDrop(const char* subject, bool dev, const Settings& settings, const Folders& folders,
                   Env& env, CheckReport& report) {
  // The prefix builds the setting's name. Host is tested first, so with both dev values empty the
  // failure reads "[Database] devHost is empty".
  const std::string prefix = dev ? "dev" : "";
  const std::string& host = dev ? settings.devHost : settings.Host;
  const std::string& user = dev ? settings.devUsername : settings.Username;
  if (host.empty() || user.empty()) {
    report.Fail(subject,
                "[Database] " + prefix + (host.empty() ? "Host" : "Username") + " is empty");
    return;
  }
  // A fresh RunContext with only DevMode set makes ActiveProfile pick the live or the dev profile,
  // whatever the command line said.
  RunContext ctx;
  ctx.DevMode = dev;
  WebStoreOptions options = LoadWebStoreOptions(folders, settings);
  options.operation_timeout = kPeerTimeout;
  const ConnectionProfile profile = ActiveProfile(ctx, settings, options);
  try {
    const FileDropLogin login = CheckFileDropLogin(profile, options, env);
    std::string text = profile.user + "@" + profile.host + ":" + std::to_string(profile.port) +
                       " logs in; its host key (" + login.key_type + ") ";
    // A host key not yet recorded still passes, and the line names the file a run would record it
    // in.
    text += login.host_key == KnownHosts::Verdict::kKnown
                ? "is the one recorded in " + login.known_hosts_file
                : "is new: the first run will record it in " + login.known_hosts_file;
    report.Ok(subject, text);
  } catch (const std::exception& error) {
    report.Fail(subject, error.what());
  }
}

// Why `path` cannot be used as `mode` (access() of this user), or "".
std::string AccessProblem(const fs::path& path, int mode) {
  // access() tests the process's real user and group, so the answer is for the user running the
  // check.
  if (::access(path.c_str(), mode) == 0) return "";
  // Only X_OK gets the chmod hint. Any other mode, including the inbound folder's W_OK | X_OK,
  // gets the write message.
  return mode == X_OK ? "may not be run by this user (chmod u+x)"
                      : "may not be written by this user";
}

}  // namespace

void CheckBackOffice(const DatabaseLocation& location, const RunContext& ctx, CheckReport& report) {
  std::uint64_t statements = 0;
  // kReportUser logs in first. The table checks below are reached only when both logins succeed.
  for (const std::string_view user : {kReportUser, kCustomUser}) {
    const std::string& password =
        user == kReportUser ? location.reportuser_password : location.custom_password;
    try {
      Connection::Open(location, user, password, &statements);
      report.Ok("database", std::string(user) + " logs in to " + location.Describe());
    } catch (const std::exception& error) {
      report.Fail("database", error.what());
      return;  // a database that cannot be reached fails once
    }
  }
  try {
    BackOffice back_office;
    back_office.Open(location);
    OpenCustomQuery(back_office.qryCustom(), ctx.SbsNo);
    OpenCustomHeader(back_office.qryCustomHeader(), ctx.SbsNo);
    // The registries query is opened only for a registry context, so a subsidiary without it is
    // not failed for that table.
    if (ctx.Registry) RegistryExportLookups::OpenRegistries(back_office.qryRegistries(), ctx.SbsNo);
    report.Ok("database",
              "the tables read at start are there (subsidiary " + std::to_string(ctx.SbsNo) + ")");
  } catch (const std::exception& error) {
    report.Fail("database", error.what());
  }
}

void CheckFileDrops(const Settings& settings, const Folders& folders, Env& env,
                    CheckReport& report) {
  CheckFileDrop("file drop (live)", false, settings, folders, env, report);
  // An empty devHost means no dev drop is set up, which is a skip. The live drop is always checked
  // and fails on an empty Host.
  if (settings.devHost.empty()) {
    report.Skip("file drop (dev)", "not configured ([Database] devHost is empty)");
  } else {
    CheckFileDrop("file drop (dev)", true, settings, folders, env, report);
  }
}

void CheckWebServer(const Settings& settings, CheckReport& report) {
  const char* subject = "web server";
  if (settings.Host.empty()) {
    report.Fail(subject, "[Database] Host is empty");
    return;
  }
  const std::string url = ScriptUrl(settings, "/");
  try {
    const long status = HttpScriptClient(settings, kPeerTimeout, kPeerTimeout).StatusOfFolder();
    // Only a status of 500 or more fails. A 403 or 404 for the folder still shows that the server
    // is up and answering.
    if (status >= 500) {
      report.Fail(subject, url + " answers with HTTP status " + std::to_string(status) +
                               ": the server has a fault");
    } else {
      report.Ok(subject, url + " answers");
    }
  } catch (const std::exception& error) {
    report.Fail(subject, error.what());
  }
}

void CheckEcm(const Settings& settings, Env& env, CheckReport& report) {
  try {
    // The program is always looked for as ecmproc.exe inside the folder EcmFolder derives from the
    // settings. Any exception in this block is reported as PathToECM naming no folder.
    const fs::path program = EcmFolder(settings) / "ecmproc.exe";
    if (env.StatusOf(program).type != FileStatus::Type::kRegular) {
      report.Fail("ECM", "the ECM program " + program.string() + " ([ECM] PathToECM) is missing");
    } else if (const std::string problem = AccessProblem(program, X_OK); !problem.empty()) {
      report.Fail("ECM", "the ECM program " + program.string() + " " + problem);
    } else {
      report.Ok("ECM", program.string() + " may be run");
    }
  } catch (const std::exception&) {
    report.Fail("ECM", "[ECM] PathToECM names no folder");
  }

  const char* subject = "ECM inbound folder";
  if (settings.InRcvdFolder.empty()) {
    report.Fail(subject, "[ECM] InRcvdFolder is empty");
    return;
  }
  const fs::path inbound = PathFromSetting(settings.InRcvdFolder);
  if (env.StatusOf(inbound).type != FileStatus::Type::kFolder) {
    report.Fail(subject, inbound.string() + " ([ECM] InRcvdFolder) is missing");
  } else if (const std::string problem = AccessProblem(inbound, W_OK | X_OK); !problem.empty()) {
    report.Fail(subject, inbound.string() + " " + problem);
  } else {
    report.Ok(subject, inbound.string() + " may be written");
  }
}

void CheckAlertMail(const Settings& settings, const RunContext& ctx, bool send_test_mail, Env& env,
                    CheckReport& report) {
  const char* subject = "alert mail";
  // Alerts that are off are skipped unless a test mail is asked for, and in that case the server
  // is checked anyway.
  if (!settings.Enabled && !send_test_mail) {
    report.Skip(subject, "alerts are off ([Notifications] Enabled=0)");
    return;
  }
  if (settings.EmailHost.empty()) {
    report.Fail(subject, "[Notifications] EmailHost is empty");
    return;
  }
  const MailSettings mail = AlertMailSettings(settings);
  SmtpMailSender sender(env);
  const std::string where = mail.host + ":" + std::to_string(mail.port);
  // The login is checked before anything is sent, and a failure here ends the check without a test
  // mail.
  if (const std::string error = sender.CheckLogin(mail); !error.empty()) {
    report.Fail(subject, where + ": " + error);
    return;
  }
  report.Ok(subject, where + " answers" +
                         (mail.user.empty() ? "; no login is configured ([Notifications] "
                                              "EmailUser is empty)"
                                            : " and accepts the login of " + mail.user));
  if (!send_test_mail) return;
  // Recipients are tested first, so when both are empty the failure names EmailList.
  if (mail.recipients.empty() || mail.sender.empty()) {
    report.Fail("test mail", std::string("[Notifications] ") +
                                 (mail.recipients.empty() ? "EmailList" : "FromEmail") +
                                 " is empty");
    return;
  }
  const std::string body =
      "This is a test mail of the QuorbSynch configuration check of subsidiary " +
      std::to_string(ctx.SbsNo) + ". Alerts of failed runs come the same way.";
  // The test mail goes out under the alert subject with " (test)" added, through the same sender
  // and settings as a real alert.
  if (const std::string error = sender.Send(mail, std::string(kAlertSubject) + " (test)", body);
      !error.empty()) {
    report.Fail("test mail", error);
  } else {
    report.Ok("test mail", "sent to " + mail.recipients);
  }
}

}  // namespace quorb
