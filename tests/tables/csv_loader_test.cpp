/*
 * Tests LoadCsv against an in-memory table shaped like the orders table. Headers choose fields by
 * name, in any order and case, and rows are appended to what the table already holds. Bad values
 * or header problems throw a message naming the file, row, line and column, and leave the table
 * unchanged. Text values are cut to the field width. Rows reads every field of every row as text,
 * in the table's field order, which the expectations follow.
 */
#include "tables/csv_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/test_env.h"
#include "tables/mem_table.h"

namespace quorb {
namespace {

MemTable OrdersLike() {
  // This field order fixes the column order Rows returns, and the width of 350 is what the
  // huge-value test cuts to.
  return MemTable({{"OrderNumber", FieldType::kText, 20},
                   {"Qty", FieldType::kText, 20},
                   {"custom_options", FieldType::kText, 350},
                   {"item_id", FieldType::kInteger, 0},
                   {"shipping_tax_perc", FieldType::kFloat, 0}});
}

std::vector<std::vector<std::string>> Rows(MemTable& t) {
  std::vector<std::vector<std::string>> rows;
  // Walks from the first row until Eof, which leaves the cursor past the last row.
  for (t.First(); !t.Eof(); t.Next()) {
    auto& row = rows.emplace_back();
    for (const FieldDef& f : t.Fields()) row.push_back(t.FieldText(f.name));
  }
  return rows;
}

using ::testing::ElementsAre;

TEST(LoadCsv, HeaderNamesSelectFieldsInAnyOrderAndCase) {
  MemTable t = OrdersLike();
  LoadCsv(t,
          "qty,Unknown,ORDERNUMBER,item_id,Shipping_Tax_Perc\r\n"
          "2,ignored,100,7,8.250\r\n"
          "\"1\",\"x,y\",101,,\r\n",
          "orders.csv");
  // The unknown column is skipped, "8.250" comes back as "8.25" from the float field, and an empty
  // integer or float value stays empty instead of becoming 0.
  EXPECT_THAT(Rows(t), ElementsAre(ElementsAre("100", "2", "", "7", "8.25"),
                                   ElementsAre("101", "1", "", "", "")));
}

TEST(LoadCsv, ShortAndLongRecords) {
  MemTable t = OrdersLike();
  // A short record leaves the rest empty, extra values are ignored, and so are columns the
  // table has no field for, even twice.
  LoadCsv(t, "OrderNumber,Qty,x,x\n100\n101,1,9,extra\n", "orders.csv");
  EXPECT_THAT(Rows(t),
              ElementsAre(ElementsAre("100", "", "", "", ""), ElementsAre("101", "1", "", "", "")));
}

TEST(LoadCsv, RowsAreAddedAfterThoseTheTableHolds) {
  MemTable t = OrdersLike();
  LoadCsv(t, "OrderNumber\n1\n2\n", "orders.csv");
  LoadCsv(t, "OrderNumber\n3\n", "orders.csv");
  // Neither empty text nor a header-only text adds a row, so the count stays at the 3 rows from
  // the first two loads.
  LoadCsv(t, "", "orders.csv");
  LoadCsv(t, "OrderNumber\r\n", "orders.csv");
  ASSERT_EQ(t.RowCount(), 3u);
  t.Last();
  EXPECT_EQ(t.FieldText("OrderNumber"), "3");
}

TEST(LoadCsv, BadValuesFailTheWholeLoadNamingRowAndColumn) {
  struct Case {
    std::string text;
    std::string message;
    std::vector<std::string_view> required = {};
  };
  const Case cases[] = {
      {"OrderNumber,Qty,qty \n1,2,3\n",
       "Error loading orders.csv: header: the column \"Qty\" is there twice (columns 2 and 3)"},
      {"Qty,custom_options\n1,x\n",
       "Error loading orders.csv: header: missing the column(s) \"OrderNumber\", \"item_id\"",
       {"OrderNumber", "Qty", "item_id"}},
      {"OrderNumber,item_id\n1,5\n2,abc\n",
       "Error loading orders.csv: row 2 (line 3), column \"item_id\": 'abc' is not a valid "
       "integer value"},
      {"OrderNumber,Shipping_Tax_Perc\n1,8,25\n\n2,1.5.1\n",
       "Error loading orders.csv: row 2 (line 4), column \"Shipping_Tax_Perc\": '1.5.1' is not "
       "a valid floating point value"},
      {"OrderNumber,custom_options\n1,\"open\n2,x\n",
       "Error loading orders.csv: row 1, column \"custom_options\": a quoted value starting on "
       "line 2 is never closed"},
      {"OrderNumber,\"Qty\n",
       "Error loading orders.csv: header, column 2: a quoted value "
       "starting on line 1 is never closed"},
  };
  for (const Case& c : cases) {
    MemTable t = OrdersLike();
    // Each case starts from a table holding one row, "kept"; the check after it shows a failing
    // load adds nothing, not even the valid rows before the bad one.
    LoadCsv(t, "OrderNumber\nkept\n", "orders.csv");
    try {
      LoadCsv(t, c.text, "orders.csv", c.required);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), c.message);
    }
    EXPECT_THAT(Rows(t), ElementsAre(ElementsAre("kept", "", "", "", ""))) << c.text;
  }
}

TEST(LoadCsv, QuotedValuesKeepLineBreaksAndBytesAboveAscii) {
  MemTable t = OrdersLike();
  // The line break inside the quotes and the byte above ASCII must come back unchanged.
  LoadCsv(t, "OrderNumber,custom_options\n1,\"Colour: r\xE9\x64\r\nSize: L\"\n", "orders.csv");
  t.First();
  EXPECT_EQ(t.FieldText("custom_options"), "Colour: r\xE9\x64\r\nSize: L");
}

TEST(LoadCsv, HugeValueIsCutToTheFieldWidth) {
  MemTable t = OrdersLike();
  const std::string big(10 * 1024 * 1024, 'o');
  // The first huge value is quoted and the second is not; both are cut to 350 characters, while
  // the other columns of each row still load.
  LoadCsv(t, "OrderNumber,custom_options,Qty\n1,\"" + big + "\",2\n3," + big + ",4\n",
          "orders.csv");
  EXPECT_THAT(Rows(t), ElementsAre(ElementsAre("1", "2", std::string(350, 'o'), "", ""),
                                   ElementsAre("3", "4", std::string(350, 'o'), "", "")));
}

TEST(LoadCsvFile, MissingFileIsAnErrorNamingIt) {
  testing::TempDir dir;
  MemTable t = OrdersLike();
  try {
    // DefaultEnv reads the real file system, and the folder is empty, so the file does not exist.
    LoadCsvFile(t, DefaultEnv(), dir / "orders.csv");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("orders.csv"));
  }
}

}  // namespace
}  // namespace quorb
