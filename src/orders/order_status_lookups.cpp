#include "orders/order_status_lookups.h"

namespace quorb {

namespace {

// Portable SQL: LIKE finds "WEB" in the number (case-sensitive on every backend, as on the
// deployment database), and the order makes the file the same on every backend, lines of
// one order together.
constexpr const char* kWebOrderStatusQuery =
    "select so.note, so.so_sid, si.sent_qty, so.so_no, si.item_sid, si.item_note5 as Item_Id, "
    "si.item_note6 as ShipMethod, si.item_note7 as PackageNo, si.item_note8 as TrackingNo, "
    "si.item_note9 as Carrier, \n"
    "(select sum(soitem.ord_qty) - sum(soitem.sent_qty) from so_item soitem "
    "where soitem.so_sid = so.so_sid) as unfilled, si.item_note4 as CustomOptions,\n"
    "so.created_date, tov_web.no_email\n"
    "from so\n"
    "left join so_item si on si.so_sid = so.so_sid\n"
    "left join tov_web on si.item_sid = tov_web.item_sid and so.sbs_no = tov_web.sbs_no\n"
    "where (so.note <> 'WEB_COMPLETED' or so.note is null)\n"
    "and so.active = 1\n"
    "and so.sbs_no = :sbsNo\n"
    "and so.so_no like '%WEB%'\n"
    "order by so.so_no, so.so_sid, si.item_pos, si.item_sid";

}  // namespace

const Rows& OrderStatusLookups::OpenWebOrders() {
  return OpenQuery(qrySO_, kWebOrderStatusQuery, {{"sbsNo", std::to_string(sbs_no_)}});
}

CompletedOrdersWriter::CompletedOrdersWriter(Query& qry_ors_custom)
    : completed_(qry_ors_custom.connection(),
                 "update so set note = 'WEB_COMPLETED' where so_sid in (:SIDS)") {}

void CompletedOrdersWriter::MarkWebCompleted(const std::string& so_sid) {
  completed_.Add(so_sid);
}

void CompletedOrdersWriter::Flush() {
  completed_.Flush();
}

}  // namespace quorb
