// Loading and consolidating orders files of 25,000, 50,000 and 100,000 lines: the times should
// grow in step with the lines (twice the lines, about twice the time).
#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "orders/consolidate_order_lines.h"
#include "orders/orders_table.h"
#include "shell/env.h"
#include "shell/run_log.h"
#include "tables/csv_loader.h"

namespace {

using Clock = std::chrono::steady_clock;

// Orders of one to five items; about a third of the lines repeat the line before (some
// three times), as a store that writes one line per unit would.
std::string OrdersFile(size_t lines) {
  std::mt19937 random(845);
  std::string text =
      "OrderNumber,ItemSid,Qty,Price,ItemTax,DiscAmt,custom_options,CustID,BTFirstName,"
      "BTLastName,CreatedDate,item_id,shipping_tax_perc\r\n";
  size_t written = 0;
  for (int order = 100000000; written < lines; ++order) {
    const int items = std::uniform_int_distribution<int>(1, 5)(random);
    for (int item = 0; item < items && written < lines; ++item) {
      const int copies = std::bernoulli_distribution(0.33)(random) ? 2 + item % 2 : 1;
      for (int copy = 0; copy < copies && written < lines; ++copy, ++written) {
        text += std::to_string(order) + "," + std::to_string(1000000 + item) +
                ",1,19.99,1.60,0.50,\"Size: L, Colour: blue\",57,Ann,Lee,2014-03-05 14:07:09," +
                std::to_string(written) + ",8.25\r\n";
      }
    }
  }
  return text;
}

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

int main() {
  std::printf("%8s %10s %15s %14s %16s\n", "lines", "load ms", "consolidate ms", "rows left",
              "ns per line");
  for (const size_t lines : {25000u, 50000u, 100000u}) {
    const std::string file = OrdersFile(lines);
    quorb::MemTable table = quorb::NewOrdersTable();
    quorb::RunLog log(quorb::DefaultEnv());

    const auto start = Clock::now();
    quorb::LoadCsv(table, file, "orders.csv");
    const auto loaded = Clock::now();
    quorb::ConsolidateOrderLines(table, log);
    const auto done = Clock::now();

    std::printf("%8zu %10.1f %15.1f %14zu %16.0f\n", lines, Milliseconds(loaded - start),
                Milliseconds(done - loaded), table.RowCount(),
                Milliseconds(done - loaded) * 1e6 / static_cast<double>(lines));
  }
  return 0;
}
