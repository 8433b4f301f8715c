// The configuration check's visits to the peers: the back office, the store's file drop and
// web server, the ECM program and the mail server. Each logs in or asks a question that
// changes nothing, and adds its lines to the report.
#pragma once

#include <optional>

namespace quorb {

class CheckReport;
class Env;
class Folders;
struct DatabaseLocation;
struct RunContext;
struct Settings;

// Both users log in, then the queries start-up makes for the subsidiary run.
void CheckBackOffice(const DatabaseLocation& location, const RunContext& ctx, CheckReport& report);

// The live and (when devHost is set) the development file drop: login and host key,
// without recording a key seen for the first time.
void CheckFileDrops(const Settings& settings, const Folders& folders, Env& env,
                    CheckReport& report);

// The store's web server answers a request that runs no script.
void CheckWebServer(const Settings& settings, CheckReport& report);

// The ECM program may be run and its inbound folder written, as access() says for this user.
void CheckEcm(const Settings& settings, Env& env, CheckReport& report);

// The mail server takes the alert mail's login; with `send_test_mail`, a test mail goes to
// EmailList. Skipped while alerts are off, unless a test mail is asked for.
void CheckAlertMail(const Settings& settings, const RunContext& ctx, bool send_test_mail, Env& env,
                    CheckReport& report);

}  // namespace quorb
