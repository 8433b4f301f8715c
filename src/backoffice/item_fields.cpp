/*
 * Reads and writes item attribute values in the back office. ItemFieldValue sends UDF sources to
 * GetItemUdf. It sends column sources, once ItemColumns accepts the name, to a query that splices
 * that name into its select; both paths run on RproAttrQry. SetItemUdf writes on the custom
 * connection: it finds or adds the UDF value row, then updates or inserts the item's
 * invn_sbs_suppl assignment, showing write failures through the UI instead of throwing.
 */
#include "backoffice/item_fields.h"

#include "backoffice/database_error.h"
#include "backoffice/text_helpers.h"
#include "formats/text.h"

namespace quorb {

std::optional<std::string> UdfNumberOf(std::string_view source) {
  // Any source holding "UDF" anywhere is taken as a UDF source, and every occurrence is removed.
  if (source.find("UDF") == std::string_view::npos) return std::nullopt;
  return ReplaceAll(source, "UDF", "");
}

std::string ItemFields::ItemFieldValue(int sbs_no, std::string_view item_sid,
                                       std::string_view source) {
  if (const auto udf_no = UdfNumberOf(source)) {
    return CleanCsvText(GetItemUdf(sbs_no, *udf_no, item_sid));
  }
  const std::string column = Trim(source);
  const auto sid = SidText(item_sid);
  // A non-numeric SID or an unknown column gives an empty value before any query runs.
  if (!sid || !item_columns_.Contains(column)) return {};
  try {
    const Rows& rows =
        OpenQuery(RproAttrQry,
                  "select " + column +
                      " from invn_sbs, inventory where inventory.item_sid=invn_sbs.item_sid and "
                      "invn_sbs.sbs_no=:sbs_no and invn_sbs.item_sid=:item_sid",
                  {{"sbs_no", std::to_string(sbs_no)}, {"item_sid", *sid}});
    if (rows.Empty() || rows.Columns().empty()) return {};
    return CleanCsvText(rows.At(0, 0));
  } catch (const DatabaseError&) {
    return {};  // an unusable column gives an empty value, and nothing is logged
  }
}

std::string ItemFields::GetItemUdf(int sbs_no, std::string_view udf_no, std::string_view item_sid) {
  const auto number = SidText(udf_no);
  const auto sid = SidText(item_sid);
  // A UDF number or SID that SidText refuses returns empty without querying.
  if (!number || !sid) return {};
  const Rows& rows =
      OpenQuery(RproAttrQry,
                "select udf_val.udf_value from invn_sbs, invn_sbs_suppl, udf, "
                "udf_val where\n"
                "invn_sbs.item_sid = invn_sbs_suppl.item_sid and\n"
                "invn_sbs.sbs_no=:sbs_no and\n"
                "invn_sbs_suppl.sbs_no = invn_sbs.sbs_no and\n"
                "udf.udf_id = invn_sbs_suppl.udf_id and\n"
                "udf.sbs_no = invn_sbs.sbs_no and\n"
                "udf_val.udf_id = invn_sbs_suppl.udf_id and\n"
                "udf_val.udf_val_id = invn_sbs_suppl.udf_val_id and\n"
                "invn_sbs.item_sid = :item_sid and\n"
                "udf.udf_no = :udf_no",
                {{"sbs_no", std::to_string(sbs_no)}, {"item_sid", *sid}, {"udf_no", *number}});
  // The first matching row's value is taken; no row means the item has no value for this UDF.
  return rows.Empty() ? std::string() : rows.At(0, 0);
}

void SetItemUdf(Ui& ui, int sbs_no, std::string_view udf_no, std::string_view value,
                std::string_view item_sid, Query& qry_ors_custom) {
  const auto number = SidText(udf_no);
  const auto sid = SidText(item_sid);
  if (!number) throw DatabaseError("\"" + std::string(udf_no) + "\" is not a UDF number.");
  if (!sid) throw DatabaseError("\"" + std::string(item_sid) + "\" is not an item SID.");
  const std::string sbs = std::to_string(sbs_no);
  const std::string udf_value(value);
  Query& q = qry_ors_custom;

  std::string udf_id;
  std::string udf_val_id;
  // Looks for an existing value row of this type-3 UDF with exactly this text, so an existing
  // value is reused and not added twice.
  const Rows& found = OpenQuery(q,
                                "select udf_val_id, udf.udf_id from udf_val, udf where "
                                "udf.udf_type=3 and udf.udf_no=:udf_no and udf.sbs_no=:sbs_no "
                                "and udf_val.udf_value = :udf_value and udf.udf_id=udf_val.udf_id",
                                {{"udf_no", *number}, {"sbs_no", sbs}, {"udf_value", udf_value}});
  if (!found.Empty()) {
    // The first match supplies both ids, read by column name.
    udf_val_id = found.Value(0, "udf_val_id");
    udf_id = found.Value(0, "udf_id");
  } else {
    const Rows& udf = OpenQuery(
        q, "select udf_id from udf where sbs_no=:sbs_no and udf_type=3 and udf_no=:udf_no",
        {{"sbs_no", sbs}, {"udf_no", *number}});
    if (udf.Empty()) {
      // Without its definition the value would be stored under no UDF at all.
      ui.ShowMessage("Item UDF " + *number + " is not defined in subsidiary " + sbs + ".");
      return;
    }
    udf_id = udf.At(0, 0);
    // A failed insert is shown and not thrown; the lookup that follows then decides whether a row
    // exists to assign.
    try {
      ExecuteStatement(q, "insert into udf_val (udf_id, udf_value) values (:udf_id, :udf_value)",
                       {{"udf_id", udf_id}, {"udf_value", udf_value}});
    } catch (const DatabaseError& error) {
      ui.ShowMessage(error.what());
    }
    const Rows& added =
        OpenQuery(q, "select udf_val_id from udf_val where udf_id=:udf_id and udf_value=:udf_value",
                  {{"udf_id", udf_id}, {"udf_value", udf_value}});
    if (added.Empty()) return;  // the failed insert has been shown
    udf_val_id = added.At(0, 0);
  }

  // Whether the item already holds some value of this UDF in the subsidiary decides between
  // updating its row and inserting one.
  const bool assigned =
      !OpenQuery(q,
                 "select item_sid from invn_sbs_suppl, udf where udf.udf_id = "
                 "invn_sbs_suppl.udf_id and udf.udf_type=3 and udf.udf_no=:udf_no and "
                 "udf.sbs_no=:sbs_no and invn_sbs_suppl.sbs_no=udf.sbs_no and "
                 "invn_sbs_suppl.item_sid = :item_sid",
                 {{"udf_no", *number}, {"sbs_no", sbs}, {"item_sid", *sid}})
           .Empty();
  // Both writes bind the same four names, so one parameter set serves either statement.
  const Params assignment{
      {"item_sid", *sid}, {"sbs_no", sbs}, {"udf_id", udf_id}, {"udf_val_id", udf_val_id}};
  try {
    if (assigned) {
      ExecuteStatement(q,
                       "update invn_sbs_suppl set udf_val_id=:udf_val_id where "
                       "item_sid=:item_sid and sbs_no=:sbs_no and udf_id=:udf_id",
                       assignment);
    } else {
      ExecuteStatement(q,
                       "insert into invn_sbs_suppl (item_sid, sbs_no, udf_id, udf_val_id) "
                       "values (:item_sid, :sbs_no, :udf_id, :udf_val_id)",
                       assignment);
    }
  } catch (const DatabaseError& error) {
    ui.ShowMessage(error.what());
  }
}

}  // namespace quorb
