#include "backoffice/item_query.h"

#include <stdexcept>

#include "formats/text.h"

namespace quorb {

namespace {

// Lines are joined with "\n" and no trailing newline, and an empty entry gives a blank line. The
// newlines matter: the template's "--" SQL comment ends at its line break, so without them it
// would swallow the conditions that follow.
std::string JoinLines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) {
    if (!text.empty()) text += "\n";
    text += line;
  }
  return text;
}

// Separates with commas only, so {1, 2, 5} gives "1,2,5" and an empty vector gives "".
std::string JoinNumbers(const std::vector<long long>& numbers) {
  std::string text;
  for (const long long number : numbers) {
    if (!text.empty()) text += ",";
    text += std::to_string(number);
  }
  return text;
}

}  // namespace

const std::string& ItemQueryTemplate() {
  // Built once on the first call, as a function-local static; every caller gets the same string,
  // and PrepareItemQueryText works on the copy that ReplaceAll returns, so the placeholders
  // survive for the next preparation.
  static const std::string text = JoinLines({
      "select ",
      "tovweb.item_sid,",
      "tovweb.sbs_no,",
      "tovweb.short_description,",
      "tovweb.long_description,",
      "tovweb.product_name,",
      "tovweb.sendtoweb,",
      "tovweb.manufacturer,",
      "tovweb.drop_ship,",
      "tovweb.web_sku,",
      "invn_sbs.style_sid,",
      "invn_sbs.cost,",
      "invn_sbs.dcs_code,",
      "invn_sbs.active,",
      "RetailPL.Price as Price,",
      "SalePL.Price as MSRP,",
      "invn_sbs.ship_weight1 as ShipWeight,",
      "Invn_Qty.Qty,",
      "tovweb.attr_set_name,",
      "tovweb.tags,",
      "tovweb.Custom1Name,",
      "tovweb.Custom2Name,",
      "tovweb.Custom3Name,",
      "tovweb.Custom4Name,",
      "tovweb.Custom5Data,",
      "tovweb.Custom6Data,",
      "tovweb.Custom7Data,",
      "tovweb.Custom8Data,",
      "tovweb.Custom1MaxChars,",
      "tovweb.Custom2MaxChars,",
      "tovweb.Custom3MaxChars,",
      "tovweb.Custom4MaxChars,",
      "tovweb.Channel,",
      "tovweb.manage_stock,",
      "tovweb.checksum,",
      "tovweb.changed,",
      "tovweb.remove_item,",
      "tovweb.no_email,",
      "invn_sbs.gift_flag",
      "",
      "from tov_web tovweb",
      "",
      "Left outer join invn_sbs on ",
      "  ((invn_sbs.item_sid = tovweb.item_sid) and (invn_sbs.sbs_no = tovweb.sbs_no))",
      "",
      "Left outer join (select item_sid, price, sbs_no from invn_sbs_price where price_lvl = "
      ":RetailPL) RetailPL on ",
      "  ((retailPL.item_sid = tovweb.item_sid) and (RetailPL.sbs_no = tovweb.sbs_no))",
      "",
      "Left outer join (select item_sid, price, sbs_no from invn_sbs_price where price_lvl = "
      ":SalePL) SalePL on ",
      "  ((SalePL.item_sid = tovweb.item_sid) and (SalePL.sbs_no = tovweb.sbs_no))",
      "",
      "left join (select item_sid, sum(qty)+(sum(COALESCE(so_ord_qty, "
      "0))-sum(COALESCE(so_sent_qty, 0))) qty, min(sbs_no) sbs_no from invn_sbs_qty iq where "
      "sbs_no in (QTYSBS) ",
      "and iq.store_no in (/*StoreList*/) group by item_sid) Invn_Qty on",
      "  (Invn_qty.item_sid = tovweb.item_sid)",
      "",
      "where",
      "( ",
      "    (sendtoweb = 1) or ",
      "    (  (sendtoweb=0) and (remove_item=1)  ) ",
      ") and",
      "( ",
      "    (invn_sbs.active = 1) or ",
      "    (  (invn_sbs.active=0) and (sendtoweb=1)  ) --Select inactive records that are "
      "still SendToWeb (for removal)",
      ") and",
      "tovweb.sbs_no = :SbsNo and",
      "(tovweb.Channel = :Channel or tovweb.Channel = 'RW') ",
      "",
      "order by Style_sid NULLS LAST, tovweb.Item_sid",
  });
  return text;
}

std::vector<long long> StoreListOf(std::string_view QtyAvail) {
  // The match is exact and case-sensitive: any other spelling falls through to parsing as numbers.
  if (QtyAvail == "Company") return {250};
  std::vector<long long> stores;
  // The first piece that does not parse throws, and the message quotes the whole setting rather
  // than the bad piece.
  for (const std::string& piece : Split(QtyAvail, ',')) {
    const auto store = ParseInteger(piece);
    if (!store) {
      throw std::runtime_error("QtyAvail \"" + std::string(QtyAvail) +
                               "\" is not a list of store numbers: write Company or numbers "
                               "separated by commas, such as 1,2,5.");
    }
    stores.push_back(*store);
  }
  return stores;
}

void PrepareItemQueryText(Query& ItemsQry, const RunContext& ctx, const Settings& settings,
                          std::vector<std::string>& memQry) {
  // The query is closed first, so a throw from StoreListOf below still leaves it closed, although
  // its text, parameters and memQry stay as they were.
  ItemsQry.Close();
  // The store list is computed before anything is built, so a bad QtyAvail throws before memQry or
  // the query's text change.
  const std::string store_list = JoinNumbers(StoreListOf(settings.QtyAvail));
  std::string subsidiaries = std::to_string(ctx.SbsNo);
  // With EdiDynamic, SbsNo 1 and AltSbsNo 3 give "1,3", so stock in both subsidiaries is summed.
  if (ctx.EdiDynamic) subsidiaries += "," + std::to_string(ctx.AltSbsNo);

  std::string text = ReplaceAll(ItemQueryTemplate(), "/*StoreList*/", store_list);
  text = ReplaceAll(text, "QTYSBS", subsidiaries);
  // SetText forgets all parameters, so every SetParam must come after it.
  ItemsQry.SetText(text);
  // Only "W" or "R" is bound here; the template itself also admits rows whose Channel is 'RW'.
  ItemsQry.SetParam("Channel", ctx.Wholesale ? "W" : "R");
  ItemsQry.SetParam("RetailPL", settings.PrcLvl);
  ItemsQry.SetParam("SalePL", settings.SRPPrcLvl);
  // The subsidiary number is bound as text, not with the integer flag.
  ItemsQry.SetParam("SbsNo", std::to_string(ctx.SbsNo));
  // The recorded text has both lists substituted but still shows the :parameters by name, since
  // they are bound separately.
  memQry.push_back(text);
}

void PrepareItemQuery(Query& ItemsQry, const RunContext& ctx, const Settings& settings,
                      std::vector<std::string>& memQry) {
  PrepareItemQueryText(ItemsQry, ctx, settings, memQry);
  ItemsQry.Open();
}

}  // namespace quorb
