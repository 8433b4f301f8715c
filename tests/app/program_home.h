// What a test of whole-program runs works over: a program folder with a fresh demo back office,
// the store simulator, the ECM stand-in with its inbound folder, and the working folder of one
// subsidiary.
#pragma once

#include <filesystem>
#include <string>

#include "order_lines.h"
#include "support/demo_back_office.h"
#include "support/ecm_stand_in.h"
#include "support/smtp_sink.h"
#include "support/test_env.h"
#include "support/web_store_sim.h"

namespace quorb::testing {

class ProgramHome {
 public:
  explicit ProgramHome(const std::string& sbs = "1") : working(home / "TovWeb" / sbs) {}

  // The working folder with its Archive, and ECM's inbound folder.
  void MakeFolders() const {
    std::filesystem::create_directories(working / "Archive");
    std::filesystem::create_directories(inbound);
  }
  // The [ECM] section of Web.ini for the stand-in.
  std::string EcmSection() const {
    return "[ECM]\r\nPathToECM=" + ecm.PathToECM().string() +
           "\r\nInRcvdFolder=" + inbound.string() + "\r\n";
  }
  // The subsidiary's Web.ini: `sections`, then the store's [Database] section.
  void WriteWebIni(const std::string& sections) const {
    WriteText(working / "Web.ini", sections + store.WebIniDatabaseSection());
  }
  // The store's access word for its product import.
  void WriteAccessWord() const {
    WriteText(working / "import_access_word", store.options().access_word + "\n");
  }
  // Each row of `query` on the back office as "value value | ".
  std::string Rows(const std::string& query) {
    const quorb::Rows rows = demo.Owner().Fetch(query);
    std::string text;
    for (std::size_t row = 0; row < rows.Count(); ++row) {
      for (const std::string& value : rows.Row(row)) text += value + " ";
      text += "| ";
    }
    return text;
  }

  TempDir home;
  DemoBackOffice demo{home.path()};
  WebStoreSim store;
  std::filesystem::path working;
  std::filesystem::path inbound = home / "ECM" / "Inbound";
  EcmStandIn ecm{home / "ECM", inbound, demo};
};

// The store's orders.csv of two orders: registered customer 301's (100000900) and a guest's
// paid in part by a gift voucher (100000901).
inline std::string RegisteredAndGuestOrders() {
  return OrdersCsv({
      OrderLine().Set("OrderNumber", "100000900").Set("CustID", "301"),
      OrderLine()
          .Set("OrderNumber", "100000901")
          .Guest()
          .Set("ItemSid", "7200000000051")
          .Set("item_id", "79")
          .Set("giftvoucher_discount_total", "15"),
  });
}

// The [Notifications] section of Web.ini that sends alert mail to `sink`.
inline std::string NotificationsSection(const SmtpSink& sink) {
  return "[Notifications]\r\nEnabled=1\r\nEmailHost=127.0.0.1\r\nEmailPort=" +
         std::to_string(sink.port()) +
         "\r\nEmailList=ops@example.com\r\nFromEmail=quorbsynch@example.com\r\n";
}

}  // namespace quorb::testing
