/*
 * Fills a database with a repeatable synthetic catalogue by building SQL insert text and running
 * it through the given connection. MakeCatalogue first draws style groups from a fixed-seed
 * generator. It then hands one row-building lambda per table to InsertRows, which batches the rows
 * into multi-row inserts, while Pictures supplies image column expressions in the connection's SQL
 * flavour. Every insert runs inside one BEGIN/COMMIT, and PostgreSQL is analysed afterwards.
 */
#include "bench_catalogue.h"

#include <random>
#include <string>
#include <vector>

namespace quorb::bench {

namespace {

// Runs `row(i)` for i in [0, count) as multi-row inserts of 500 rows each.
template <typename Row>
void InsertRows(Connection& db, const std::string& head, int count, Row row) {
  // Holds the rows of the batch being built, already joined by commas.
  std::string values;
  for (int i = 0; i < count; ++i) {
    if (!values.empty()) values += ",";
    values += "(" + row(i) + ")";
    // Flushes after every 500th row and after the last one, so 1,250 rows run as batches of 500,
    // 500 and 250; a count of 0 or less runs no statement at all.
    if ((i + 1) % 500 == 0 || i + 1 == count) {
      db.Run(head + " values " + values);
      values.clear();
    }
  }
}

// `count` pictures of about 2.4 KB, then nulls up to `columns`.
std::string Pictures(const Connection& db, int count, int columns) {
  std::string values;
  for (int k = 0; k < columns; ++k) {
    // Sizes cycle with the column position: 2000, 2400, 2800 bytes.
    const int bytes = 2000 + 400 * (k % 3);
    // Columns from index `count` on stay null; a `count` above `columns` simply fills every
    // column.
    std::string picture = "null";
    if (k < count) {
      // On PostgreSQL each md5 is 32 hex digits, which decode to 16 bytes, so bytes/16 repeats
      // give exactly `bytes` (2400/16 = 150 repeats, 2400 bytes); SQLite's randomblob takes the
      // byte count directly.
      picture =
          db.dialect().flavour() == SqlFlavour::kPostgresql
              ? "decode(repeat(md5(random()::text), " + std::to_string(bytes / 16) + "), 'hex')"
              : "randomblob(" + std::to_string(bytes) + ")";
    }
    values += (k == 0 ? "" : ", ") + picture;
  }
  return values;
}

}  // namespace

void MakeCatalogue(Connection& db, int items, int sbs_no) {
  const std::string sbs = std::to_string(sbs_no);
  // The fixed seed makes the group sizes, and so the style SIDs, the same on every run.
  std::mt19937 random(4711);
  // Style SID of each item, by item index; 0 means none.
  std::vector<long long> style_of(static_cast<std::size_t>(items));
  // Incremented before first use, so styles start at 500000001; the final value minus 500000000 is
  // the number of styles used for tov_web_style_image below.
  long long style = 500000000;
  for (int i = 0; i < items;) {
    const int size = std::uniform_int_distribution<int>(1, 8)(random);
    ++style;
    // The `i < items` test cuts the last group short when the items run out.
    for (int k = 0; k < size && i < items; ++k, ++i) {
      // Items with i % 50 == 7 get 0 (written as null), yet still take a place in their group.
      style_of[static_cast<std::size_t>(i)] = i % 50 == 7 ? 0 : style;
    }
  }
  // Computed in long long, so a large i cannot overflow int.
  const auto sid = [](int i) { return std::to_string(1000000000LL + i); };
  // Twenty DCS codes, cycling with the item index.
  const auto dcs = [](int i) { return "'DCS" + std::to_string(i % 20) + "'"; };
  db.Run("BEGIN");
  InsertRows(db, "insert into inventory (item_sid, upc, alu, image, image2, image3)", items,
             [&](int i) {
               // One item in eight gets 1, 2 or 3 pictures, cycling with i / 8: i = 3 gives 1, 11
               // gives 2, 19 gives 3, 27 gives 1.
               const int pictures = i % 8 == 3 ? 1 + (i / 8) % 3 : 0;
               return sid(i) + ", 'U" + std::to_string(i) + "', 'A" + std::to_string(i) + "', " +
                      Pictures(db, pictures, 3);
             });
  InsertRows(db,
             "insert into invn_sbs (item_sid, sbs_no, style_sid, cost, dcs_code, active, "
             "ship_weight1, gift_flag, attr, item_size)",
             items, [&](int i) {
               const long long s = style_of[static_cast<std::size_t>(i)];
               // Costs run from 5.25 to 44.25, and one item in 100 (i % 100 == 42) is inactive.
               return sid(i) + ", " + sbs + ", " + (s == 0 ? "null" : std::to_string(s)) + ", " +
                      std::to_string(5 + i % 40) + ".25, " + dcs(i) + ", " +
                      (i % 100 == 42 ? "0" : "1") + ", 1.5, 0, 'Colour" + std::to_string(i % 6) +
                      "', 'S" + std::to_string(i % 5) + "'";
             });
  // Two rows per item: j / 2 is the item, with even j at level 1 and odd j at level 2.
  InsertRows(db, "insert into invn_sbs_price (item_sid, sbs_no, price_lvl, price)", items * 2,
             [&](int j) {
               return sid(j / 2) + ", " + sbs + ", " + (j % 2 == 0 ? "1, 19.99" : "2, 24.99");
             });
  InsertRows(db,
             "insert into invn_sbs_qty (item_sid, sbs_no, store_no, qty, so_ord_qty, "
             "so_sent_qty)",
             items, [&](int i) {
               return sid(i) + ", " + sbs + ", 250, " + std::to_string(i % 30) + ", 1, 0";
             });
  InsertRows(db,
             "insert into tov_web (item_sid, sbs_no, sendtoweb, remove_item, changed, "
             "short_description, long_description, product_name, manufacturer, web_sku, tags, "
             "drop_ship, attr_set_name, Channel, manage_stock, Custom1Name, Custom1MaxChars, "
             "Custom5Data)",
             items, [&](int i) {
               const std::string n = std::to_string(i);
               // One item in 200 is marked for removal, and every item is marked changed.
               return sid(i) + ", " + sbs + ", 1, " + (i % 200 == 5 ? "1" : "0") +
                      ", 1, 'Short text " + n + "', 'A longer text for item " + n +
                      ",\nwith a second line.', 'Product " + n + "', 'Maker', 'SKU-" + n +
                      "', 'tag', 0, " + (i % 5 == 0 ? "'Named'" : "null") + ", 'RW', 1, " +
                      (i % 3 == 0 ? "'Monogram', 10" : "null, null") + ", " +
                      (i % 4 == 0 ? "'Colour/Red,Blue'" : "null");
             });
  InsertRows(db, "insert into tov_web_style_image (style_sid, sbs_no, image, image2)",
             static_cast<int>(style - 500000000), [&](int j) {
               // Every third style gets 1 or 2 pictures: j = 0 gives 1, 3 gives 2, 6 gives 1.
               const int pictures = j % 3 == 0 ? 1 + (j / 3) % 2 : 0;
               // 500000001 + j matches the style SIDs handed out above.
               return std::to_string(500000001 + j) + ", " + sbs + ", " + Pictures(db, pictures, 2);
             });
  // Forty rows, two categories (j % 2) for each of the 20 DCS codes (j / 2).
  InsertRows(db, "insert into category_dcs (sbs_no, dcs, category)", 40, [&](int j) {
    return sbs + ", " + dcs(j / 2) + ", 'Category " + std::to_string(j / 2) + "/" +
           std::to_string(j % 2) + "'";
  });
  // One override per 50 items, on items 1, 51, 101 and so on.
  InsertRows(db, "insert into tov_web_category_override (sbs_no, item_sid, category)", items / 50,
             [&](int j) { return sbs + ", " + sid(j * 50 + 1) + ", 'Sale'"; });
  InsertRows(db, "insert into tov_web_dcsattr (dcs, attr_set_id, sbs_no)", 20,
             [&](int j) { return dcs(j) + ", 901, " + sbs; });
  db.Run("insert into tov_web_attr (attr_id, attr_name, sbs_no) values (901, 'color', " + sbs +
         "), (902, 'size', " + sbs + ")");
  db.Run(
      "insert into tov_web_attr_set (attr_set_id, attr_set_name, sbs_no) values (901, 'Shoes', " +
      sbs + "), (902, 'Named', " + sbs + ")");
  db.Run(
      "insert into tov_web_attr_set_content (attr_set_id, attr_id, rprofield, sbs_no) "
      "values (901, 901, 'attr', " +
      sbs + "), (901, 902, 'item_size', " + sbs + "), (902, 901, 'invn_sbs.attr', " + sbs + ")");
  db.Run("insert into tov_web_custom (sbs_no, fieldname, type, rprofield) values (" + sbs +
         ", 'material', 'text', 'UDF3'), (" + sbs + ", 'upc', 'text', 'inventory.upc')");
  db.Run("insert into udf (udf_id, udf_type, udf_no, sbs_no, udf_name) values (901, 3, 3, " + sbs +
         ", 'Material'), (902, 3, 5, " + sbs + ", 'Web status')");
  InsertRows(db, "insert into udf_val (udf_val_id, udf_id, udf_value)", 5, [](int j) {
    return std::to_string(j + 901) + ", 901, 'Material " + std::to_string(j) + "'";
  });
  // Every even item gets UDF 901, cycling through the five values 901 to 905 inserted just above.
  InsertRows(
      db, "insert into invn_sbs_suppl (item_sid, sbs_no, udf_id, udf_val_id)", items / 2,
      [&](int j) { return sid(j * 2) + ", " + sbs + ", 901, " + std::to_string(j % 5 + 901); });
  db.Run("COMMIT");
  // A back office in use has its statistics: without them PostgreSQL plans the item query
  // for empty tables.
  if (db.dialect().flavour() == SqlFlavour::kPostgresql) db.Run("ANALYZE");
}

}  // namespace quorb::bench
