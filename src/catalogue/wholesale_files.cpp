#include "catalogue/wholesale_files.h"

#include <functional>

#include "catalogue/item_values.h"

namespace quorb {

namespace {

// One line per row: its fields in quotes, each made from the row by `fields`.
void WriteRows(RunServices& services, std::string_view file_name, const Rows& rows,
               const std::function<std::vector<std::string>(std::size_t)>& fields) {
  std::string text;
  for (std::size_t i = 0; i < rows.Count(); ++i) {
    std::string line;
    for (const std::string& field : fields(i)) line += (line.empty() ? "\"" : ",\"") + field + "\"";
    text += line + "\r\n";
  }
  services.env.WriteFileAtomic(services.WorkingFolder() / std::string(file_name), text);
}

}  // namespace

void CreateWholesalePriceFile(const RunContext& ctx, RunServices& services, Query& qry) {
  const Rows& rows = OpenQuery(
      qry,
      "select Item_sid,\n"
      "price as Price_Level_1,\n"
      "(select price from invn_sbs_price isp1 where isp1.sbs_no=isp.sbs_no and isp1.price_lvl=7 "
      "and isp1.item_sid=isp.item_sid) as Price_Level_7,\n"
      "(select price from invn_sbs_price isp1 where isp1.sbs_no=isp.sbs_no and isp1.price_lvl=8 "
      "and isp1.item_sid=isp.item_sid) as Price_Level_8,\n"
      "(select price from invn_sbs_price isp1 where isp1.sbs_no=isp.sbs_no and isp1.price_lvl=9 "
      "and isp1.item_sid=isp.item_sid) as Price_Level_9\n"
      "from invn_sbs_price isp where sbs_no=:sbs_no and price_lvl=1\n"
      "order by Item_sid",
      {{"sbs_no", std::to_string(ctx.SbsNo)}});
  WriteRows(services, kPriceLevelFile, rows, [&rows](std::size_t i) {
    return std::vector<std::string>{rows.At(i, 0), MoneyText(rows.At(i, 1)),
                                    MoneyText(rows.At(i, 2)), MoneyText(rows.At(i, 3)),
                                    MoneyText(rows.At(i, 4))};
  });
}

void CreateWholesaleCustomersFile(RunServices& services, Query& qry) {
  const Rows& rows = OpenQuery(
      qry,
      "select Company_name, First_Name, Last_Name, Address1, Address2, Address3, Address4, "
      "Address5, customer.email_addr, phone1, phone2 from customer \n"
      "left join cust_company on cust_company.company_id = customer.company_id\n"
      "left join cust_address on cust_address.cust_sid = customer.cust_sid and "
      "cust_address.addr_no=1\n"
      "order by customer.cust_sid");
  WriteRows(services, kWholesaleCustomersFile, rows,
            [&rows](std::size_t i) { return rows.Row(i); });
}

void CreateCustomerHistoryFile(RunServices& services, Query& qry) {
  const Rows& rows =
      OpenQuery(qry,
                "select cust_sid, item_sid, sum(qty) as qty from invc_item, invoice where "
                "invc_item.invc_sid = invoice.invc_sid and cust_sid is not null group by "
                "cust_sid,item_sid order by cust_sid, item_sid");
  WriteRows(services, kCustomerHistoryFile, rows, [&rows](std::size_t i) {
    return std::vector<std::string>{rows.At(i, 0), rows.At(i, 1), MoneyText(rows.At(i, 2))};
  });
}

}  // namespace quorb
