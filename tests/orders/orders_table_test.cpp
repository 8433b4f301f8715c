/*
 * Checks the orders table's column list and the loader that fills such a table from orders.csv.
 * The field test renders each definition as one line and compares the whole list, so any change of
 * name, type, width or position fails it. The load tests write a CSV into a temporary folder, load
 * it into a table from NewOrdersTable and read cells back by column name.
 */
#include "orders/orders_table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/test_env.h"

namespace quorb {
namespace {

// Only text fields show a width, e.g. "Fee text 250"; the return after the switch covers FieldType
// values that no case lists.
std::string Describe(const FieldDef& f) {
  switch (f.type) {
    case FieldType::kText:
      return f.name + " text " + std::to_string(f.width);
    case FieldType::kInteger:
      return f.name + " integer";
    case FieldType::kFloat:
      return f.name + " float";
  }
  return f.name;
}

TEST(OrdersTable, FieldsInTableOrderWithTypesAndWidths) {
  std::string fields;
  for (const FieldDef& f : OrdersTableFields()) fields += Describe(f) + "\n";
  EXPECT_EQ(fields,
            "OrderNumber text 0\nItemSid text 20\nQty text 20\nPrice text 20\n"
            "ItemTax text 20\nDiscPerc text 20\nDiscAmt text 20\nItemPos text 20\n"
            "CouponCode text 20\nOrderTotal text 20\nFee text 250\nShippingFee text 20\n"
            "CustID text 0\nBTAddrNo text 0\nBTFirstName text 50\nBTLastName text 50\n"
            "BTAddress1 text 50\nBTAddress2 text 50\nBTCity text 50\nBTState text 20\n"
            "BTZip text 20\nBTCountry text 30\nSTAddrNo text 0\nSTCustID text 20\n"
            "STFirstName text 50\nSTLastName text 50\nSTAddress1 text 50\nSTAddress2 text 50\n"
            "STCity text 50\nSTState text 20\nSTZip text 20\nSTCountry text 30\n"
            "CreatedDate text 20\nShippingMethod text 20\nCustomerEmail text 100\n"
            "BTPhone text 100\nSTPhone text 100\nCost text 20\nDropShip integer\n"
            "EDIVC text 20\ncustom_options text 350\nitem_id integer\ntax_id text 20\n"
            "giftvoucher_discount_total text 20\ngiftvoucher_applied_codes text 20\n"
            "giftvoucher_message text 0\nShippingTax float\nshipping_tax_perc float\n");
}

TEST(LoadOrdersFile, AddsTheRowsOfOrdersCsvInTheWorkingFolder) {
  testing::TempDir working;
  // The header holds 17 of the table's columns in another order, so cells are matched by name. The
  // quoted value keeps its comma inside one cell, and the eight trailing commas leave the last
  // eight columns empty.
  testing::WriteText(working / "orders.csv",
                     "OrderNumber,ItemSid,Qty,Price,custom_options,item_id,DropShip,"
                     "shipping_tax_perc,BTFirstName,ItemTax,DiscAmt,CustID,BTAddrNo,STAddrNo,"
                     "CreatedDate,OrderTotal,ShippingFee\r\n"
                     "100000845,1234567890123,2,19.9900,\"Size: L, Colour: blue\",77,0,8.25,"
                     "Ren\xE9,,,,,,,,\r\n");
  MemTable memTblImport = NewOrdersTable();
  LoadOrdersFile(memTblImport, DefaultEnv(), working.path());
  // A second load of the same file adds its row again rather than replacing the table, hence two
  // rows from one data line.
  LoadOrdersFile(memTblImport, DefaultEnv(), working.path());
  ASSERT_EQ(memTblImport.RowCount(), 2u);
  memTblImport.First();
  EXPECT_EQ(memTblImport.FieldText("OrderNumber"), "100000845");
  EXPECT_EQ(memTblImport.FieldText("custom_options"), "Size: L, Colour: blue");
  EXPECT_EQ(memTblImport.FieldText("item_id"), "77");
  EXPECT_EQ(memTblImport.FieldText("shipping_tax_perc"), "8.25");
  // The byte after "Ren" comes back unchanged.
  EXPECT_EQ(memTblImport.FieldText("BTFirstName"), "Ren\xE9");
  EXPECT_EQ(memTblImport.FieldText("CustID"), "");
}

TEST(LoadOrdersFile, NonNumericItemIdFailsTheLoad) {
  testing::TempDir working;
  testing::WriteText(working / "orders.csv",
                     "OrderNumber,ItemSid,Qty,Price,ItemTax,DiscAmt,CustID,BTAddrNo,STAddrNo,"
                     "CreatedDate,OrderTotal,ShippingFee,item_id\r\n1,,,,,,,,,,,,12a\r\n");
  MemTable memTblImport = NewOrdersTable();
  try {
    LoadOrdersFile(memTblImport, DefaultEnv(), working.path());
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(),
                 "Error loading orders.csv: row 1 (line 2), column \"item_id\": '12a' is not a "
                 "valid integer value");
  }
  // The failed load adds no partial row.
  EXPECT_TRUE(memTblImport.IsEmpty());
}

}  // namespace
}  // namespace quorb
