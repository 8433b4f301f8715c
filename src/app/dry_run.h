// What start-up does for a dry run (/DRYRUN): which runs it can rehearse, where ECM's
// documents go instead of ECM's folders, and the alert mail it keeps to itself. The peers
// themselves stand in elsewhere: the dry-run web store, the back office holding its writes.
#pragma once

#include <string>

#include "shell/mail_sender.h"

namespace quorb {

class Env;
class Folders;
class RunLog;
struct CommandLine;
struct Settings;

// Why the command line asks for a dry run that cannot be done, or "" when it can be (or no
// dry run is asked for): a dry run rehearses /EXPORT and /IMPORT only, and an orders file
// named after /DRYRUN is read by the import only.
std::string DryRunRefusal(const CommandLine& command_line);

// Clears what an earlier dry run left in the working folder of the dry run (the DryRun/
// folder), so every file in it is this run's.
void ClearDryRunFolder(Env& env, const Folders& folders);

// Points the ECM settings into the dry run's folder: InRcvdFolder becomes DryRun/ECM/Inbound/
// and PathToECM DryRun/ECM/ecmproc.exe, so the store-ship and customer documents land in
// DryRun/ECM/Inbound/ and the polling documents under DryRun/ECM/Polling/. Called once the
// real settings have passed the run's checks.
void PointEcmIntoDryRun(Settings& settings, const Folders& folders, Env& env);

// The alert mail of a dry run: logged as not sent. A rehearsal run by hand alarms nobody.
class DryRunMailSender : public MailSender {
 public:
  explicit DryRunMailSender(RunLog& log) : log_(log) {}
  std::string Send(const MailSettings& mail, std::string_view subject,
                   std::string_view body) override;

 private:
  RunLog& log_;
};

}  // namespace quorb
