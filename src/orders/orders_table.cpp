#include "orders/orders_table.h"

#include "tables/csv_loader.h"

namespace quorb {

namespace {

FieldDef Text(const char* name, size_t width) {
  return {name, FieldType::kText, width};
}

}  // namespace

const std::vector<FieldDef>& OrdersTableFields() {
  static const std::vector<FieldDef> fields = {
      Text("OrderNumber", 20),
      Text("ItemSid", 20),
      Text("Qty", 20),
      Text("Price", 20),
      Text("ItemTax", 20),
      Text("DiscPerc", 20),
      Text("DiscAmt", 20),
      Text("ItemPos", 20),
      Text("CouponCode", 20),
      Text("OrderTotal", 20),
      Text("Fee", 250),
      Text("ShippingFee", 20),
      Text("CustID", 20),
      Text("BTAddrNo", 20),
      Text("BTFirstName", 50),
      Text("BTLastName", 50),
      Text("BTAddress1", 50),
      Text("BTAddress2", 50),
      Text("BTCity", 50),
      Text("BTState", 20),
      Text("BTZip", 20),
      Text("BTCountry", 30),
      Text("STAddrNo", 20),
      Text("STCustID", 20),
      Text("STFirstName", 50),
      Text("STLastName", 50),
      Text("STAddress1", 50),
      Text("STAddress2", 50),
      Text("STCity", 50),
      Text("STState", 20),
      Text("STZip", 20),
      Text("STCountry", 30),
      Text("CreatedDate", 20),
      Text("ShippingMethod", 20),
      Text("CustomerEmail", 100),
      Text("BTPhone", 100),
      Text("STPhone", 100),
      Text("Cost", 20),
      {"DropShip", FieldType::kInteger, 0},
      Text("EDIVC", 20),
      Text("custom_options", 350),
      {"item_id", FieldType::kInteger, 0},
      Text("tax_id", 20),
      Text("giftvoucher_discount_total", 20),
      Text("giftvoucher_applied_codes", 20),
      Text("giftvoucher_message", 0),  // a memo: no limit
      {"ShippingTax", FieldType::kFloat, 0},
      {"shipping_tax_perc", FieldType::kFloat, 0},
  };
  return fields;
}

MemTable NewOrdersTable() {
  return MemTable(OrdersTableFields());
}

void LoadOrdersFile(MemTable& memTblImport, Env& env, const std::filesystem::path& working_folder) {
  LoadCsvFile(memTblImport, env, working_folder / kOrdersFileName);
}

}  // namespace quorb
