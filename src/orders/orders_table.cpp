/*
 * Defines the layout of the orders table and loads orders.csv into it. OrdersTableFields lists
 * every field once; the list is built on the first call and is shared by each table that
 * NewOrdersTable makes. OrdersFileColumns is the smaller set that the file's header must hold, and
 * LoadOrdersFile passes it to the CSV loader.
 */
#include "orders/orders_table.h"

#include "tables/csv_loader.h"

namespace quorb {

const std::vector<FieldDef>& OrdersTableFields() {
  // Almost every field is text, so values are kept as written. The readers in order_values then
  // parse them and name the order when one is not a number. Only DropShip, item_id, ShippingTax
  // and shipping_tax_perc are typed, and these are checked at load.
  static const std::vector<FieldDef> fields = {
      TextField("OrderNumber", 0),
      TextField("ItemSid", 20),
      TextField("Qty", 20),
      TextField("Price", 20),
      TextField("ItemTax", 20),
      TextField("DiscPerc", 20),
      TextField("DiscAmt", 20),
      TextField("ItemPos", 20),
      TextField("CouponCode", 20),
      TextField("OrderTotal", 20),
      TextField("Fee", 250),
      TextField("ShippingFee", 20),
      TextField("CustID", 0),
      TextField("BTAddrNo", 0),
      TextField("BTFirstName", 50),
      TextField("BTLastName", 50),
      TextField("BTAddress1", 50),
      TextField("BTAddress2", 50),
      TextField("BTCity", 50),
      TextField("BTState", 20),
      TextField("BTZip", 20),
      TextField("BTCountry", 30),
      TextField("STAddrNo", 0),
      TextField("STCustID", 20),
      TextField("STFirstName", 50),
      TextField("STLastName", 50),
      TextField("STAddress1", 50),
      TextField("STAddress2", 50),
      TextField("STCity", 50),
      TextField("STState", 20),
      TextField("STZip", 20),
      TextField("STCountry", 30),
      TextField("CreatedDate", 20),
      TextField("ShippingMethod", 20),
      TextField("CustomerEmail", 100),
      TextField("BTPhone", 100),
      TextField("STPhone", 100),
      TextField("Cost", 20),
      {"DropShip", FieldType::kInteger, 0},
      TextField("EDIVC", 20),
      TextField("custom_options", 350),
      {"item_id", FieldType::kInteger, 0},
      TextField("tax_id", 20),
      TextField("giftvoucher_discount_total", 20),
      TextField("giftvoucher_applied_codes", 20),
      TextField("giftvoucher_message", 0),  // a memo: no limit
      {"ShippingTax", FieldType::kFloat, 0},
      {"shipping_tax_perc", FieldType::kFloat, 0},
  };
  return fields;
}

std::span<const std::string_view> OrdersFileColumns() {
  // Twelve columns, covering the ids, the dates and every amount that ReadOrderValues and
  // ReadLineValues refuse to read as empty. Optional columns such as Fee or custom_options may be
  // missing from the file.
  static constexpr std::string_view kColumns[] = {
      "OrderNumber", "ItemSid",  "Qty",      "Price",       "ItemTax",    "DiscAmt",
      "CustID",      "BTAddrNo", "STAddrNo", "CreatedDate", "OrderTotal", "ShippingFee"};
  return kColumns;
}

MemTable NewOrdersTable() {
  return MemTable(OrdersTableFields());
}

void LoadOrdersFile(MemTable& memTblImport, Env& env, const std::filesystem::path& working_folder) {
  // The file is always read from the working folder under the fixed name kOrdersFileName.
  LoadCsvFile(memTblImport, env, working_folder / kOrdersFileName, OrdersFileColumns());
}

}  // namespace quorb
