// A complete shell over a temporary program folder with a fixed clock and a recording Ui,
// for tests of runs. Subsidiary 1's working and archive folders exist.
#pragma once

#include <filesystem>

#include "shell/send_mail.h"
#include "shell/shell.h"
#include "support/recording_ui.h"
#include "support/test_env.h"

namespace quorb::testing {

struct ShellFixture {
  explicit ShellFixture(int sbs_no = 1, MailSender mail = SendMail)
      : shell(ctx, settings, folders, log, ui, env, std::move(mail)) {
    ctx.SbsNo = sbs_no;
    if (sbs_no >= 0) std::filesystem::create_directories(folders.ArchiveFolder());
  }

  TempDir program_folder;
  RunContext ctx;
  Settings settings;
  Folders folders{program_folder.path(), ctx};
  FixedClockEnv env;
  RunLog log{env};
  RecordingUi ui;
  Shell shell;
};

}  // namespace quorb::testing
