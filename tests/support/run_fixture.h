// What a run receives, over a temporary program folder: the switches and settings, and its
// services with a fixed clock, a recording Ui and a mail sender that records the alerts
// (unless the test brings a sender of its own). Subsidiary 1's working and archive folders
// exist.
#pragma once

#include <filesystem>

#include "shell/error_reporter.h"
#include "shell/run_services.h"
#include "support/recording_mail.h"
#include "support/recording_ui.h"
#include "support/test_env.h"

namespace quorb::testing {

struct RunFixture {
  explicit RunFixture(int sbs_no = 1, MailSender* mail_sender = nullptr)
      : errors(ctx, settings, folders, log, ui, env, mail_sender != nullptr ? *mail_sender : mail) {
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
  RecordingMailSender mail;
  ErrorReporter errors;
  RunServices services{log, errors, ui, env, folders};
};

}  // namespace quorb::testing
