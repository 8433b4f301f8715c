/*
 * Tests ConsolidateOrderLines, which folds adjacent order lines with the same order, item, price
 * text, options, unit tax and unit discount into the first of them. Load puts one header before
 * each file's text and loads every file into the same table. Rows and Messages turn the result and
 * the log into strings for the parameterized cases. RestartingScan is a slow reference; the random
 * test runs it and the real function on the same generated tables and requires identical fields
 * and log lines.
 */
#include "orders/consolidate_order_lines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "formats/number_text.h"
#include "formats/text.h"
#include "orders/orders_table.h"
#include "shell/run_log.h"
#include "support/test_env.h"
#include "tables/csv_loader.h"

namespace quorb {
namespace {

using ::testing::ElementsAreArray;

const char kHeader[] =
    "OrderNumber,ItemSid,Qty,Price,ItemTax,DiscAmt,custom_options,CouponCode,item_id\n";
const char* const kShown[] = {"OrderNumber", "ItemSid",        "Qty",        "Price",  "ItemTax",
                              "DiscAmt",     "custom_options", "CouponCode", "item_id"};

// Every file goes into the same table in turn, so a later file's lines follow the earlier ones and
// can merge with them, as second_load_merges_across_the_files checks.
MemTable Load(const std::vector<std::string>& files) {
  MemTable t = NewOrdersTable();
  for (const std::string& lines : files) LoadCsv(t, kHeader + lines, "orders.csv");
  return t;
}

// Every row as "OrderNumber|ItemSid|Qty|Price|ItemTax|DiscAmt|custom_options|CouponCode|item_id".
std::vector<std::string> Rows(const MemTable& t) {
  std::vector<std::string> rows;
  for (size_t row = 0; row < t.RowCount(); ++row) {
    std::string text;
    for (const char* name : kShown) {
      // Compares pointers, which works because name always comes from kShown itself, so only the
      // first column has no separator before it.
      if (name != kShown[0]) text += "|";
      text += t.Text(row, t.FieldIndex(name));
    }
    rows.push_back(text);
  }
  return rows;
}

// The log lines without their time.
std::vector<std::string> Messages(const RunLog& log) {
  std::vector<std::string> messages;
  for (const std::string& line : log.Lines()) messages.push_back(line.substr(22));
  return messages;
}

// One scenario: rows is the expected Rows output after consolidation, final_line is the expected
// first log line without its time, and merged picks which summary line must follow it.
struct ConsolidationCase {
  const char* name;
  std::vector<std::string> files;  // orders files loaded one after the other
  std::vector<std::string> rows;
  std::string final_line;
  bool merged;
};

void PrintTo(const ConsolidationCase& c, std::ostream* out) {
  *out << c.name;
}

class Consolidation : public ::testing::TestWithParam<ConsolidationCase> {};

TEST_P(Consolidation, MergesAdjacentDuplicates) {
  const ConsolidationCase& c = GetParam();
  MemTable t = Load(c.files);
  testing::FixedClockEnv env;
  RunLog log(env);
  ConsolidateOrderLines(t, log);
  EXPECT_THAT(Rows(t), ElementsAreArray(c.rows));
  EXPECT_THAT(Messages(log),
              ::testing::ElementsAre(
                  c.final_line, c.merged ? "Some Items Consolidated." : "No Items Consolidated."));
}

// The lambda turns each case name into a test name, so names must be unique and use only letters,
// digits and underscores. In the first case the unit tax is 0.80/1 = 1.60/2 = 0.8 and the unit
// discount is 1/1 = 2/2 = 1. The lines merge to Qty 3, ItemTax 2.4 and DiscAmt 3, while CouponCode
// C1 and item_id 11 stay from the first line. The final line shows the merged row's unit values,
// 2.4/3 = 0.8 and 3/3 = 1.
INSTANTIATE_TEST_SUITE_P(
    OrdersFile, Consolidation,
    ::testing::Values(
        ConsolidationCase{"two_lines_merge_and_keep_the_first_lines_other_values",
                          {"100,A,1,10.00,0.80,1.00,,C1,11\n100,A,2,10.00,1.60,2.00,,C2,12\n"},
                          {"100|A|3|10.00|2.4|3||C1|11"},
                          " final iTax: 0.8iDisc: 1iLasTax: 0.8iLas=Dis: 1",
                          true},
        ConsolidationCase{"different_unit_tax_stays_apart",
                          {"100,A,1,10.00,0.80,1.00,,,\n100,A,2,10.00,1.00,2.00,,,\n"},
                          {"100|A|1|10.00|0.80|1.00|||", "100|A|2|10.00|1.00|2.00|||"},
                          " final iTax: 0.5iDisc: 1iLasTax: 0.5iLas=Dis: 1",
                          false},
        ConsolidationCase{"unit_tax_equal_to_fifteen_digits_merges",
                          {"100,A,1,10.00,0.80,0,,,\n100,A,3,10.00,2.40,0,,,\n"},
                          {"100|A|4|10.00|3.2|0|||"},
                          " final iTax: 0.8iDisc: 0iLasTax: 0.8iLas=Dis: 0",
                          true},
        ConsolidationCase{"price_texts_compared_as_text",
                          {"100,A,1,10.00,0,0,,,\n100,A,1,10.0,0,0,,,\n"},
                          {"100|A|1|10.00|0|0|||", "100|A|1|10.0|0|0|||"},
                          " final iTax: 0iDisc: 0iLasTax: 0iLas=Dis: 0",
                          false},
        ConsolidationCase{"three_identical_lines_become_one",
                          {"100,A,1,10.00,0.80,0,,,\n100,A,1,10.00,0.80,0,,,\n"
                           "100,A,1,10.00,0.80,0,,,\n"},
                          {"100|A|3|10.00|2.4|0|||"},
                          " final iTax: 0.8iDisc: 0iLasTax: 0.8iLas=Dis: 0",
                          true},
        ConsolidationCase{"lines_with_another_between_stay_apart",
                          {"100,A,1,10.00,0,0,,,\n100,B,1,10.00,0,0,,,\n100,A,1,10.00,0,0,,,\n"},
                          {"100|A|1|10.00|0|0|||", "100|B|1|10.00|0|0|||", "100|A|1|10.00|0|0|||"},
                          " final iTax: 0iDisc: 0iLasTax: 0iLas=Dis: 0",
                          false},
        ConsolidationCase{
            "order_and_options_compared_exactly",
            {"100,A,1,10.00,0,0,x,,\n101,A,1,10.00,0,0,x,,\n101,A,1,10.00,0,0,X,,\n"},
            {"100|A|1|10.00|0|0|x||", "101|A|1|10.00|0|0|x||", "101|A|1|10.00|0|0|X||"},
            " final iTax: 0iDisc: 0iLasTax: 0iLas=Dis: 0",
            false},
        ConsolidationCase{"quantity_zero_has_unit_values_zero",
                          {"100,A,0,10.00,0.80,1.00,,,\n100,A,0,10.00,0.30,2.00,,,\n"},
                          {"100|A|0|10.00|1.1|3|||"},
                          " final iTax: 0iDisc: 0iLasTax: 0iLas=Dis: 0",
                          true},
        ConsolidationCase{"unreadable_numbers_count_as_zero",
                          {"100,A,abc,10.00,x,,,,\n100,A,,10.00,,y,,,\n"},
                          {"100|A|0|10.00|0|0|||"},
                          " final iTax: 0iDisc: 0iLasTax: 0iLas=Dis: 0",
                          true},
        ConsolidationCase{
            "empty_table", {""}, {}, " final iTax: 0iDisc: 0iLasTax: 0iLas=Dis: 0", false},
        ConsolidationCase{"a_merge_can_make_the_merged_line_repeat_the_one_before",
                          {"100,A,2,10.00,5,0,,,\n100,A,0,10.00,5,0,,,\n100,A,2,10.00,0,0,,,\n"},
                          {"100|A|4|10.00|10|0|||"},
                          " final iTax: 2.5iDisc: 0iLasTax: 2.5iLas=Dis: 0",
                          true},
        ConsolidationCase{"first_line_has_no_line_before_it",
                          {",,2,,,,,,\n100,A,1,10.00,0.80,0,,,\n"},
                          {"||2||||||", "100|A|1|10.00|0.80|0|||"},
                          " final iTax: 0.8iDisc: 0iLasTax: 0.8iLas=Dis: 0",
                          false},
        ConsolidationCase{"second_load_merges_across_the_files",
                          {"100,B,1,5.00,0,0,,,\n100,A,1,10.00,0.80,0,,,\n",
                           "100,A,2,10.00,1.60,0,,,\n101,C,1,1.00,0,0,,,\n"},
                          {"100|B|1|5.00|0|0|||", "100|A|3|10.00|2.4|0|||", "101|C|1|1.00|0|0|||"},
                          " final iTax: 0iDisc: 0iLasTax: 0iLas=Dis: 0",
                          true}),
    [](const auto& p) { return std::string(p.param.name); });

// The scan as the restart-from-the-top description states it, walking the table with its
// cursor and starting over after every merge; ConsolidateOrderLines must match it.
void RestartingScan(MemTable& t, RunLog& log) {
  // Set by a merge in any pass, so the summary reports merges for the whole run even though the
  // last pass never merges.
  bool merged_in_run = false;
  // Kept outside both loops because the final log line prints the values left by the last row of
  // the last pass; for an empty table they stay 0.
  double i_tax = 0, i_disc = 0;
  double last_tax = 0, last_disc = 0;
  while (true) {
    t.First();
    std::string last_item, last_price, last_options, last_order, last_qty, last_tax_text,
        last_disc_text;
    last_tax = last_disc = 0;
    // Without this flag, an all-empty first row would match the empty last_* strings and the zero
    // unit values and count as a repeat; first_line_has_no_line_before_it covers this.
    bool has_previous = false;
    bool merged = false;
    while (!t.Eof()) {
      const std::string item = t.FieldText("ItemSid"), price = t.FieldText("Price"),
                        qty = t.FieldText("Qty"), options = t.FieldText("custom_options"),
                        order = t.FieldText("OrderNumber");
      const auto tax = ParseDecimal(t.FieldText("ItemTax"));
      const auto disc = ParseDecimal(t.FieldText("DiscAmt"));
      const auto qty_number = ParseDecimal(qty);
      // A readable amount is kept as normalized text and an unreadable one as empty text, which
      // the merge later sums as 0.
      const std::string tax_text = tax ? NumberText(*tax) : "";
      const std::string disc_text = disc ? NumberText(*disc) : "";
      // A quantity of 0, or one that does not parse, makes both unit values 0 whatever the
      // amounts, so such a line matches any neighbour with unit values 0.
      const bool divisible = qty_number && *qty_number != 0;
      i_tax = tax && divisible ? *tax / *qty_number : 0;
      i_disc = disc && divisible ? *disc / *qty_number : 0;
      // Item, price, options and order are compared as raw text, so 10.00 and 10.0, or x and X,
      // differ. Unit values are compared by their NumberText form rather than as doubles.
      if (has_previous && item == last_item && price == last_price && options == last_options &&
          order == last_order && NumberText(i_tax) == NumberText(last_tax) &&
          NumberText(i_disc) == NumberText(last_disc)) {
        merged = merged_in_run = true;
        const auto number = [](const std::string& s) { return ParseDecimal(s).value_or(0); };
        // Steps back to the previous row, writes into it the sum of its own amounts and this
        // row's, returns to this row and deletes it. The earlier row keeps its other fields, and
        // the break restarts the scan from the top.
        t.Prior();
        t.Edit();
        t.SetFieldText("Qty", NumberText(number(last_qty) + number(qty)));
        t.SetFieldText("ItemTax", NumberText(number(last_tax_text) + number(tax_text)));
        t.SetFieldText("DiscAmt", NumberText(number(last_disc_text) + number(disc_text)));
        t.Post();
        t.Next();
        t.Delete();
        break;
      }
      last_item = item, last_price = price, last_qty = qty, last_options = options;
      last_order = order, last_tax_text = tax_text, last_disc_text = disc_text;
      last_tax = i_tax, last_disc = i_disc;
      has_previous = true;
      t.Next();
    }
    // Stops only after a pass with no merge. Restarting matters because a merge changes unit
    // values: with Qty 2 tax 5, Qty 0 tax 5 and Qty 2 tax 0, the last two match on unit tax 0 and
    // become Qty 2 tax 5, whose unit tax of 2.5 now repeats the first row, so the next pass merges
    // them into Qty 4 tax 10.
    if (!merged) break;
  }
  log.AddLogLine(" final iTax: " + NumberText(i_tax) + "iDisc: " + NumberText(i_disc) +
                 "iLasTax: " + NumberText(last_tax) + "iLas=Dis: " + NumberText(last_disc));
  log.AddLogLine(merged_in_run ? "Some Items Consolidated." : "No Items Consolidated.");
}

std::vector<std::string> AllTexts(const MemTable& t) {
  std::vector<std::string> texts;
  for (size_t row = 0; row < t.RowCount(); ++row) {
    for (size_t field = 0; field < t.Fields().size(); ++field) texts.push_back(t.Text(row, field));
  }
  return texts;
}

TEST(ConsolidateOrderLines, MatchesTheRestartingScanOnRandomTables) {
  // Few distinct values, so duplicates, runs and merges that change unit values are common.
  const std::vector<std::string> orders = {"100", "101"};
  const std::vector<std::string> items = {"A", "B"};
  const std::vector<std::string> prices = {"10.00", "10.0"};
  // Quantities of 0 and unreadable ones give unit values 0 whatever the amounts, so merging
  // them changes the merged line's unit values: that is where a merge can make the merged
  // line repeat the line before it.
  const std::vector<std::string> quantities = {"1", "2", "3", "0", "0", "-1", "0.5", "", "x"};
  const std::vector<std::string> amounts = {"0.80", "2.40", "0",   "5",   "2.5", "",
                                            "x",    "1e-7", "0.1", "0.2", "0.3"};
  const std::vector<std::string> units = {"0.8", "2.5", "0", "0.1"};
  // The fixed seed gives the same 3000 tables on every run, so a failure printed with its lines
  // can be reproduced.
  std::mt19937 random(845);
  const auto pick = [&](const std::vector<std::string>& values) {
    return values[std::uniform_int_distribution<size_t>(0, values.size() - 1)(random)];
  };
  testing::FixedClockEnv env;
  int with_merges = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string lines;
    const int count = std::uniform_int_distribution<int>(0, 14)(random);
    std::string key;
    size_t generated = 0;
    for (int i = 0; i < count; ++i) {
      // Mostly the same order, item and price as the line before, and often amounts that
      // give the same unit values, so that runs of duplicates are common.
      if (key.empty() || std::bernoulli_distribution(0.3)(random)) {
        key = pick(orders) + "," + pick(items) + ",";
      }
      const std::string qty = pick(quantities);
      const auto amount = [&] {
        const auto q = ParseDecimal(qty);
        // Scaling a listed unit by a quantity that parses gives amounts whose unit value repeats:
        // Qty 2 with unit 0.8 writes 1.6, which is unit value 0.8 again.
        if (q && std::bernoulli_distribution(0.6)(random)) {
          return NumberText(*q * ParseDecimal(pick(units)).value());
        }
        return pick(amounts);
      };
      const auto line = [&](const std::string& q, const std::string& tax, const std::string& disc) {
        ++generated;
        // Every fifth index may use price 10.0, which never matches 10.00 as text. CouponCode and
        // item_id carry the index, so the comparison shows which line's values survived a merge.
        lines += key + q + "," + (i % 5 == 4 ? pick(prices) : "10.00") + "," + tax + "," + disc +
                 ",,C" + std::to_string(i) + "," + std::to_string(i) + "\n";
      };
      if (std::bernoulli_distribution(0.15)(random)) {
        // A line with unit tax u, then a line of quantity 0 whose merge with the next line
        // (unit tax 0 until merged) gives unit tax u again.
        const int b = std::uniform_int_distribution<int>(1, 3)(random);
        const double u = ParseDecimal(pick(units)).value();
        // With u = 2.5 and b = 3 this writes Qty 2 tax 5, then Qty 0 tax 7.5, then Qty 3 with tax
        // 0, empty or x. The last two both have unit tax 0 and merge to Qty 3 tax 7.5, unit tax
        // 2.5, which repeats the first line when the prices match.
        line("2", NumberText(2 * u), "0");
        line("0", NumberText(b * u), "0");
        line(std::to_string(b), pick({"0", "", "x"}), "0");
      } else {
        line(qty, amount(), amount());
      }
    }
    MemTable expected = Load({lines});
    MemTable actual = Load({lines});
    RunLog expected_log(env), actual_log(env);
    RestartingScan(expected, expected_log);
    ConsolidateOrderLines(actual, actual_log);
    ASSERT_EQ(AllTexts(actual), AllTexts(expected)) << lines;
    ASSERT_EQ(actual_log.Lines(), expected_log.Lines()) << lines;
    // Fewer rows than lines written means at least one merge happened in this round.
    if (expected.RowCount() < generated) ++with_merges;
  }
  // Requires at least 1000 of the 3000 rounds to merge, so the agreement is checked on tables that
  // consolidate.
  EXPECT_GT(with_merges, 1000);
}

}  // namespace
}  // namespace quorb
