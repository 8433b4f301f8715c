-- Demo back office: a small outdoor shop with two subsidiaries. Subsidiary 1 sells on the
-- web store; subsidiary 2 is the second subsidiary of dynamic fulfilment. Pictures are
-- loaded from db/pictures/ after this script (item-<sid>-<k>.jpg, style-<sid>-<k>.jpg).
--
-- Styles                    items
-- 7100000000001 Trail Runner   7200000000011-13 red 8/9/10, 7200000000014-16 blue 8/9/10
-- 7100000000002 Merino Tee     7200000000021-23 black S/M/L (attribute set by name)
-- 7100000000003 Rain Jacket    7200000000031 (a style of one item)
-- 7100000000004 Canvas Tote    -7200000000041 (set "None": stand-alone, style pictures)
-- no style                     7200000000051 water bottle (subsidiaries 1 and 2),
--                              7200000000052 wool socks (no category), 7200000000061/62
--                              gift cards, 7200000000081 wholesale socks (channel W)
-- leaving the web              7200000000071 cap (inactive, still on the web),
--                              7200000000072 belt (to be removed), 7200000000073 gloves
--                              (inactive and removed), 7200000000074 umbrella (not on web)

-- Items ------------------------------------------------------------------------------
INSERT INTO inventory (item_sid, upc, alu) VALUES (7200000000011, '400000000011', 'TR-RED-8');
INSERT INTO inventory (item_sid, upc, alu) VALUES (7200000000012, '400000000012', 'TR-RED-9');
INSERT INTO inventory (item_sid, upc, alu) VALUES (7200000000013, '400000000013', 'TR-RED-10');
INSERT INTO inventory (item_sid, upc, alu) VALUES (7200000000014, '400000000014', 'TR-BLU-8');
INSERT INTO inventory (item_sid, upc, alu) VALUES (7200000000015, '400000000015', 'TR-BLU-9');
INSERT INTO inventory (item_sid, upc, alu) VALUES (7200000000016, '400000000016', 'TR-BLU-10');
INSERT INTO inventory (item_sid, upc, alu) VALUES (7200000000021, '400000000021', 'MT-BLK-S');
INSERT INTO inventory (item_sid, upc, alu) VALUES (7200000000022, '400000000022', 'MT-BLK-M');
INSERT INTO inventory (item_sid, upc, alu) VALUES (7200000000023, '400000000023', 'MT-BLK-L');
INSERT INTO inventory (item_sid, upc, alu) VALUES (7200000000031, '400000000031', 'RJ-NVY-M');
INSERT INTO inventory (item_sid, upc, alu) VALUES (-7200000000041, '400000000041', 'CT-NAT');
INSERT INTO inventory (item_sid, upc, alu) VALUES (7200000000051, '400000000051', 'WB-750');
INSERT INTO inventory (item_sid, upc, alu) VALUES (7200000000052, '400000000052', 'WS-GRY-M');
INSERT INTO inventory (item_sid, upc, alu) VALUES (7200000000061, '400000000061', 'GC-25');
INSERT INTO inventory (item_sid, upc, alu) VALUES (7200000000062, '400000000062', 'GC-50');
INSERT INTO inventory (item_sid, upc, alu) VALUES (7200000000071, '400000000071', 'CAP-OLD');
INSERT INTO inventory (item_sid, upc, alu) VALUES (7200000000072, '400000000072', 'BELT-DSC');
INSERT INTO inventory (item_sid, upc, alu) VALUES (7200000000073, '400000000073', 'GLV-RET');
INSERT INTO inventory (item_sid, upc, alu) VALUES (7200000000074, '400000000074', 'UMB-STO');
INSERT INTO inventory (item_sid, upc, alu) VALUES (7200000000081, '400000000081', 'WS-12PK');

INSERT INTO invn_sbs (item_sid, sbs_no, style_sid, cost, dcs_code, active, ship_weight1, gift_flag, vend_code, description1, description2, attr, item_size)
  VALUES (7200000000011, 1, 7100000000001, 42.5, 'SHOFTWRUN', 1, 1.2, 0, 'PEAK', 'Trail Runner', 'Grip outsole', 'Red', '8');
INSERT INTO invn_sbs (item_sid, sbs_no, style_sid, cost, dcs_code, active, ship_weight1, gift_flag, vend_code, description1, description2, attr, item_size)
  VALUES (7200000000012, 1, 7100000000001, 42.5, 'SHOFTWRUN', 1, 1.25, 0, 'PEAK', 'Trail Runner', 'Grip outsole', 'Red', '9');
INSERT INTO invn_sbs (item_sid, sbs_no, style_sid, cost, dcs_code, active, ship_weight1, gift_flag, vend_code, description1, description2, attr, item_size)
  VALUES (7200000000013, 1, 7100000000001, 42.5, 'SHOFTWRUN', 1, 1.3, 0, 'PEAK', 'Trail Runner', 'Grip outsole', 'Red', '10');
INSERT INTO invn_sbs (item_sid, sbs_no, style_sid, cost, dcs_code, active, ship_weight1, gift_flag, vend_code, description1, description2, attr, item_size)
  VALUES (7200000000014, 1, 7100000000001, 42.5, 'SHOFTWRUN', 1, 1.2, 0, 'PEAK', 'Trail Runner', 'Grip outsole', 'Blue', '8');
INSERT INTO invn_sbs (item_sid, sbs_no, style_sid, cost, dcs_code, active, ship_weight1, gift_flag, vend_code, description1, description2, attr, item_size)
  VALUES (7200000000015, 1, 7100000000001, 42.5, 'SHOFTWRUN', 1, 1.25, 0, 'PEAK', 'Trail Runner', 'Grip outsole', 'Blue', '9');
INSERT INTO invn_sbs (item_sid, sbs_no, style_sid, cost, dcs_code, active, ship_weight1, gift_flag, vend_code, description1, description2, attr, item_size)
  VALUES (7200000000016, 1, 7100000000001, 42.5, 'SHOFTWRUN', 1, 1.3, 0, 'PEAK', 'Trail Runner', 'Grip outsole', 'Blue', '10');
INSERT INTO invn_sbs (item_sid, sbs_no, style_sid, cost, dcs_code, active, ship_weight1, gift_flag, vend_code, description1, description2, attr, item_size)
  VALUES (7200000000021, 1, 7100000000002, 18, 'APPTOPTEE', 1, 0.3, 0, 'WOOLCO', 'Merino Tee', 'Crew neck', 'Black', 'S');
INSERT INTO invn_sbs (item_sid, sbs_no, style_sid, cost, dcs_code, active, ship_weight1, gift_flag, vend_code, description1, description2, attr, item_size)
  VALUES (7200000000022, 1, 7100000000002, 18, 'APPTOPTEE', 1, 0.3, 0, 'WOOLCO', 'Merino Tee', 'Crew neck', 'Black', 'M');
INSERT INTO invn_sbs (item_sid, sbs_no, style_sid, cost, dcs_code, active, ship_weight1, gift_flag, vend_code, description1, description2, attr, item_size)
  VALUES (7200000000023, 1, 7100000000002, 18, 'APPTOPTEE', 1, 0.35, 0, 'WOOLCO', 'Merino Tee', 'Crew neck', 'Black', 'L');
INSERT INTO invn_sbs (item_sid, sbs_no, style_sid, cost, dcs_code, active, ship_weight1, gift_flag, vend_code, description1, description2, attr, item_size)
  VALUES (7200000000031, 1, 7100000000003, 61.75, 'APPOUTJKT', 1, 0.9, 0, 'PEAK', 'Rain Jacket', 'Sealed seams', 'Navy', 'M');
INSERT INTO invn_sbs (item_sid, sbs_no, style_sid, cost, dcs_code, active, ship_weight1, gift_flag, vend_code, description1, description2, attr, item_size)
  VALUES (-7200000000041, 1, 7100000000004, 7.2, 'ACCBAGTOT', 1, 0.4, 0, 'CANVAS', 'Canvas Tote', 'Natural', 'Natural', NULL);
INSERT INTO invn_sbs (item_sid, sbs_no, style_sid, cost, dcs_code, active, ship_weight1, gift_flag, vend_code, description1, description2, attr, item_size)
  VALUES (7200000000051, 1, NULL, 6.4, 'ACCDRKBTL', 1, 0.5, 0, 'HYDRA', 'Water Bottle 750 ml', 'Steel', 'Silver', NULL);
INSERT INTO invn_sbs (item_sid, sbs_no, style_sid, cost, dcs_code, active, ship_weight1, gift_flag, vend_code, description1, description2, attr, item_size)
  VALUES (7200000000051, 2, NULL, 6.1, 'ACCDRKBTL', 1, 0.5, 0, 'HYDRA', 'Water Bottle 750 ml', 'Steel', 'Silver', NULL);
INSERT INTO invn_sbs (item_sid, sbs_no, style_sid, cost, dcs_code, active, ship_weight1, gift_flag, vend_code, description1, description2, attr, item_size)
  VALUES (7200000000052, 1, NULL, 3.1, 'ACCSOCKSX', 1, 0.1, 0, 'WOOLCO', 'Wool Socks', 'Hiking', 'Grey', 'M');
INSERT INTO invn_sbs (item_sid, sbs_no, style_sid, cost, dcs_code, active, ship_weight1, gift_flag, vend_code, description1, description2, attr, item_size)
  VALUES (7200000000061, 1, NULL, 0, 'GIFTCARD', 1, NULL, 1, NULL, 'Gift Card 25', NULL, NULL, NULL);
INSERT INTO invn_sbs (item_sid, sbs_no, style_sid, cost, dcs_code, active, ship_weight1, gift_flag, vend_code, description1, description2, attr, item_size)
  VALUES (7200000000062, 1, NULL, 0, 'GIFTCARD', 1, NULL, 1, NULL, 'Gift Card 50', NULL, NULL, NULL);
INSERT INTO invn_sbs (item_sid, sbs_no, style_sid, cost, dcs_code, active, ship_weight1, gift_flag, vend_code, description1, description2, attr, item_size)
  VALUES (7200000000071, 1, NULL, 4, 'ACCHATCAP', 0, 0.2, 0, 'PEAK', 'Old Logo Cap', NULL, 'Green', NULL);
INSERT INTO invn_sbs (item_sid, sbs_no, style_sid, cost, dcs_code, active, ship_weight1, gift_flag, vend_code, description1, description2, attr, item_size)
  VALUES (7200000000072, 1, NULL, 9, 'ACCBELTLT', 1, 0.3, 0, 'PEAK', 'Leather Belt', 'Discontinued', 'Brown', '34');
INSERT INTO invn_sbs (item_sid, sbs_no, style_sid, cost, dcs_code, active, ship_weight1, gift_flag, vend_code, description1, description2, attr, item_size)
  VALUES (7200000000073, 1, NULL, 8, 'ACCGLOVES', 0, 0.2, 0, 'PEAK', 'Fleece Gloves', 'Retired', 'Black', 'L');
INSERT INTO invn_sbs (item_sid, sbs_no, style_sid, cost, dcs_code, active, ship_weight1, gift_flag, vend_code, description1, description2, attr, item_size)
  VALUES (7200000000074, 1, NULL, 5.5, 'ACCUMBREL', 1, 0.6, 0, 'PEAK', 'Store Umbrella', NULL, 'Black', NULL);
INSERT INTO invn_sbs (item_sid, sbs_no, style_sid, cost, dcs_code, active, ship_weight1, gift_flag, vend_code, description1, description2, attr, item_size)
  VALUES (7200000000081, 1, NULL, 24, 'ACCSOCKS', 1, 1.1, 0, 'WOOLCO', 'Wool Socks 12 pack', 'Wholesale', 'Grey', 'M');

-- Prices: 1 web price, 2 suggested retail price, 7 to 9 wholesale levels.
INSERT INTO invn_sbs_price (item_sid, sbs_no, price_lvl, price) VALUES (7200000000011, 1, 1, 89.99);
INSERT INTO invn_sbs_price (item_sid, sbs_no, price_lvl, price) VALUES (7200000000011, 1, 2, 99.99);
INSERT INTO invn_sbs_price (item_sid, sbs_no, price_lvl, price) VALUES (7200000000011, 1, 7, 70);
INSERT INTO invn_sbs_price (item_sid, sbs_no, price_lvl, price) VALUES (7200000000011, 1, 8, 65.5);
INSERT INTO invn_sbs_price (item_sid, sbs_no, price_lvl, price) VALUES (7200000000011, 1, 9, 60);
INSERT INTO invn_sbs_price (item_sid, sbs_no, price_lvl, price) VALUES (7200000000012, 1, 1, 89.99);
INSERT INTO invn_sbs_price (item_sid, sbs_no, price_lvl, price) VALUES (7200000000012, 1, 2, 99.99);
INSERT INTO invn_sbs_price (item_sid, sbs_no, price_lvl, price) VALUES (7200000000013, 1, 1, 89.99);
INSERT INTO invn_sbs_price (item_sid, sbs_no, price_lvl, price) VALUES (7200000000013, 1, 2, 99.99);
INSERT INTO invn_sbs_price (item_sid, sbs_no, price_lvl, price) VALUES (7200000000014, 1, 1, 89.99);
INSERT INTO invn_sbs_price (item_sid, sbs_no, price_lvl, price) VALUES (7200000000015, 1, 1, 89.99);
INSERT INTO invn_sbs_price (item_sid, sbs_no, price_lvl, price) VALUES (7200000000016, 1, 1, 89.99);
INSERT INTO invn_sbs_price (item_sid, sbs_no, price_lvl, price) VALUES (7200000000021, 1, 1, 45);
INSERT INTO invn_sbs_price (item_sid, sbs_no, price_lvl, price) VALUES (7200000000021, 1, 2, 50);
INSERT INTO invn_sbs_price (item_sid, sbs_no, price_lvl, price) VALUES (7200000000021, 1, 8, 30);
INSERT INTO invn_sbs_price (item_sid, sbs_no, price_lvl, price) VALUES (7200000000022, 1, 1, 45);
INSERT INTO invn_sbs_price (item_sid, sbs_no, price_lvl, price) VALUES (7200000000022, 1, 2, 50);
INSERT INTO invn_sbs_price (item_sid, sbs_no, price_lvl, price) VALUES (7200000000023, 1, 1, 45);
INSERT INTO invn_sbs_price (item_sid, sbs_no, price_lvl, price) VALUES (7200000000023, 1, 2, 0);
INSERT INTO invn_sbs_price (item_sid, sbs_no, price_lvl, price) VALUES (7200000000031, 1, 1, 149);
INSERT INTO invn_sbs_price (item_sid, sbs_no, price_lvl, price) VALUES (7200000000031, 1, 2, 169);
INSERT INTO invn_sbs_price (item_sid, sbs_no, price_lvl, price) VALUES (-7200000000041, 1, 1, 19.5);
INSERT INTO invn_sbs_price (item_sid, sbs_no, price_lvl, price) VALUES (7200000000051, 1, 1, 24.95);
INSERT INTO invn_sbs_price (item_sid, sbs_no, price_lvl, price) VALUES (7200000000051, 1, 2, 29.95);
INSERT INTO invn_sbs_price (item_sid, sbs_no, price_lvl, price) VALUES (7200000000051, 1, 7, 15);
INSERT INTO invn_sbs_price (item_sid, sbs_no, price_lvl, price) VALUES (7200000000051, 1, 8, 14);
INSERT INTO invn_sbs_price (item_sid, sbs_no, price_lvl, price) VALUES (7200000000051, 1, 9, 13);
INSERT INTO invn_sbs_price (item_sid, sbs_no, price_lvl, price) VALUES (7200000000051, 2, 1, 23.95);
INSERT INTO invn_sbs_price (item_sid, sbs_no, price_lvl, price) VALUES (7200000000052, 1, 1, 12.5);
INSERT INTO invn_sbs_price (item_sid, sbs_no, price_lvl, price) VALUES (7200000000061, 1, 1, 25);
INSERT INTO invn_sbs_price (item_sid, sbs_no, price_lvl, price) VALUES (7200000000062, 1, 1, 50);
INSERT INTO invn_sbs_price (item_sid, sbs_no, price_lvl, price) VALUES (7200000000071, 1, 1, 15);
INSERT INTO invn_sbs_price (item_sid, sbs_no, price_lvl, price) VALUES (7200000000072, 1, 1, 35);
INSERT INTO invn_sbs_price (item_sid, sbs_no, price_lvl, price) VALUES (7200000000074, 1, 1, 22);
INSERT INTO invn_sbs_price (item_sid, sbs_no, price_lvl, price) VALUES (7200000000081, 1, 1, 60);
INSERT INTO invn_sbs_price (item_sid, sbs_no, price_lvl, price) VALUES (7200000000081, 1, 7, 40);
INSERT INTO invn_sbs_price (item_sid, sbs_no, price_lvl, price) VALUES (7200000000081, 1, 8, 38);
INSERT INTO invn_sbs_price (item_sid, sbs_no, price_lvl, price) VALUES (7200000000081, 1, 9, 36);

-- Stock: stores 1, 2 and 5, and 250 (the company's web stock). Open sales orders add
-- their ordered and take away their sent quantities.
INSERT INTO invn_sbs_qty (item_sid, sbs_no, store_no, qty, so_ord_qty, so_sent_qty) VALUES (7200000000011, 1, 250, 10, 2, 1);
INSERT INTO invn_sbs_qty (item_sid, sbs_no, store_no, qty, so_ord_qty, so_sent_qty) VALUES (7200000000011, 1, 1, 2, NULL, NULL);
INSERT INTO invn_sbs_qty (item_sid, sbs_no, store_no, qty, so_ord_qty, so_sent_qty) VALUES (7200000000011, 1, 2, 3, NULL, NULL);
INSERT INTO invn_sbs_qty (item_sid, sbs_no, store_no, qty, so_ord_qty, so_sent_qty) VALUES (7200000000011, 1, 5, 4, 1, NULL);
INSERT INTO invn_sbs_qty (item_sid, sbs_no, store_no, qty, so_ord_qty, so_sent_qty) VALUES (7200000000011, 1, 3, 100, NULL, NULL);
INSERT INTO invn_sbs_qty (item_sid, sbs_no, store_no, qty, so_ord_qty, so_sent_qty) VALUES (7200000000012, 1, 250, 6, NULL, NULL);
INSERT INTO invn_sbs_qty (item_sid, sbs_no, store_no, qty, so_ord_qty, so_sent_qty) VALUES (7200000000012, 1, 1, 1, NULL, NULL);
INSERT INTO invn_sbs_qty (item_sid, sbs_no, store_no, qty, so_ord_qty, so_sent_qty) VALUES (7200000000013, 1, 250, 0, NULL, NULL);
INSERT INTO invn_sbs_qty (item_sid, sbs_no, store_no, qty, so_ord_qty, so_sent_qty) VALUES (7200000000014, 1, 250, 4, NULL, NULL);
INSERT INTO invn_sbs_qty (item_sid, sbs_no, store_no, qty, so_ord_qty, so_sent_qty) VALUES (7200000000015, 1, 250, 5, NULL, NULL);
INSERT INTO invn_sbs_qty (item_sid, sbs_no, store_no, qty, so_ord_qty, so_sent_qty) VALUES (7200000000016, 1, 250, -1, NULL, NULL);
INSERT INTO invn_sbs_qty (item_sid, sbs_no, store_no, qty, so_ord_qty, so_sent_qty) VALUES (7200000000021, 1, 250, 12, NULL, NULL);
INSERT INTO invn_sbs_qty (item_sid, sbs_no, store_no, qty, so_ord_qty, so_sent_qty) VALUES (7200000000021, 1, 2, 2, NULL, NULL);
INSERT INTO invn_sbs_qty (item_sid, sbs_no, store_no, qty, so_ord_qty, so_sent_qty) VALUES (7200000000022, 1, 250, 8, 3, 3);
INSERT INTO invn_sbs_qty (item_sid, sbs_no, store_no, qty, so_ord_qty, so_sent_qty) VALUES (7200000000023, 1, 250, 3, NULL, NULL);
INSERT INTO invn_sbs_qty (item_sid, sbs_no, store_no, qty, so_ord_qty, so_sent_qty) VALUES (7200000000031, 1, 250, 2, NULL, NULL);
INSERT INTO invn_sbs_qty (item_sid, sbs_no, store_no, qty, so_ord_qty, so_sent_qty) VALUES (-7200000000041, 1, 250, 30, NULL, NULL);
INSERT INTO invn_sbs_qty (item_sid, sbs_no, store_no, qty, so_ord_qty, so_sent_qty) VALUES (7200000000051, 1, 250, 20, NULL, NULL);
INSERT INTO invn_sbs_qty (item_sid, sbs_no, store_no, qty, so_ord_qty, so_sent_qty) VALUES (7200000000051, 1, 1, 5, NULL, NULL);
INSERT INTO invn_sbs_qty (item_sid, sbs_no, store_no, qty, so_ord_qty, so_sent_qty) VALUES (7200000000051, 2, 250, 7, NULL, NULL);
INSERT INTO invn_sbs_qty (item_sid, sbs_no, store_no, qty, so_ord_qty, so_sent_qty) VALUES (7200000000051, 2, 1, 40, NULL, NULL);
INSERT INTO invn_sbs_qty (item_sid, sbs_no, store_no, qty, so_ord_qty, so_sent_qty) VALUES (7200000000052, 1, 250, 9, NULL, NULL);
INSERT INTO invn_sbs_qty (item_sid, sbs_no, store_no, qty, so_ord_qty, so_sent_qty) VALUES (7200000000071, 1, 250, 1, NULL, NULL);
INSERT INTO invn_sbs_qty (item_sid, sbs_no, store_no, qty, so_ord_qty, so_sent_qty) VALUES (7200000000072, 1, 250, 0, NULL, NULL);
INSERT INTO invn_sbs_qty (item_sid, sbs_no, store_no, qty, so_ord_qty, so_sent_qty) VALUES (7200000000074, 1, 1, 6, NULL, NULL);
INSERT INTO invn_sbs_qty (item_sid, sbs_no, store_no, qty, so_ord_qty, so_sent_qty) VALUES (7200000000081, 1, 250, 14, NULL, NULL);

-- Item UDFs (udf_type 3) and one customer UDF (udf_type 1) with the same number.
INSERT INTO udf (udf_id, udf_type, udf_no, sbs_no, udf_name) VALUES (1, 3, 3, 1, 'Material');
INSERT INTO udf (udf_id, udf_type, udf_no, sbs_no, udf_name) VALUES (2, 3, 4, 1, 'Web Status');
INSERT INTO udf (udf_id, udf_type, udf_no, sbs_no, udf_name) VALUES (3, 1, 3, 1, 'Customer Source');
INSERT INTO udf (udf_id, udf_type, udf_no, sbs_no, udf_name) VALUES (4, 3, 3, 2, 'Material');
INSERT INTO udf_val (udf_id, udf_value) VALUES (1, 'Mesh');
INSERT INTO udf_val (udf_id, udf_value) VALUES (1, 'Merino Wool');
INSERT INTO udf_val (udf_id, udf_value) VALUES (1, 'Nylon "Storm" shell');
INSERT INTO udf_val (udf_id, udf_value) VALUES (2, 'active');
INSERT INTO udf_val (udf_id, udf_value) VALUES (3, 'Web');
INSERT INTO udf_val (udf_id, udf_value) VALUES (4, 'Stainless Steel');
INSERT INTO invn_sbs_suppl (item_sid, sbs_no, udf_id, udf_val_id) SELECT 7200000000011, 1, 1, udf_val_id FROM udf_val WHERE udf_id = 1 AND udf_value = 'Mesh';
INSERT INTO invn_sbs_suppl (item_sid, sbs_no, udf_id, udf_val_id) SELECT 7200000000012, 1, 1, udf_val_id FROM udf_val WHERE udf_id = 1 AND udf_value = 'Mesh';
INSERT INTO invn_sbs_suppl (item_sid, sbs_no, udf_id, udf_val_id) SELECT 7200000000013, 1, 1, udf_val_id FROM udf_val WHERE udf_id = 1 AND udf_value = 'Mesh';
INSERT INTO invn_sbs_suppl (item_sid, sbs_no, udf_id, udf_val_id) SELECT 7200000000021, 1, 1, udf_val_id FROM udf_val WHERE udf_id = 1 AND udf_value = 'Merino Wool';
INSERT INTO invn_sbs_suppl (item_sid, sbs_no, udf_id, udf_val_id) SELECT 7200000000022, 1, 1, udf_val_id FROM udf_val WHERE udf_id = 1 AND udf_value = 'Merino Wool';
INSERT INTO invn_sbs_suppl (item_sid, sbs_no, udf_id, udf_val_id) SELECT 7200000000031, 1, 1, udf_val_id FROM udf_val WHERE udf_id = 1 AND udf_value = 'Nylon "Storm" shell';
INSERT INTO invn_sbs_suppl (item_sid, sbs_no, udf_id, udf_val_id) SELECT 7200000000011, 1, 2, udf_val_id FROM udf_val WHERE udf_id = 2 AND udf_value = 'active';
INSERT INTO invn_sbs_suppl (item_sid, sbs_no, udf_id, udf_val_id) SELECT 7200000000051, 2, 4, udf_val_id FROM udf_val WHERE udf_id = 4 AND udf_value = 'Stainless Steel';

-- The web catalogue -------------------------------------------------------------------
INSERT INTO tov_web (item_sid, sbs_no, sendtoweb, remove_item, changed, short_description, long_description, product_name, manufacturer, web_sku, tags, drop_ship, attr_set_name, Channel, manage_stock, Custom1Name, Custom1MaxChars, Custom5Data)
  VALUES (7200000000011, 1, 1, 0, 1, 'Light trail shoe', 'A light trail running shoe with a grippy outsole.', 'Trail Runner Red 8', 'Peak Gear', 'TR-RED-8', 'running,trail', 0, NULL, 'RW', 1, 'Monogram', 10, 'Lace colour/White,Black');
INSERT INTO tov_web (item_sid, sbs_no, sendtoweb, remove_item, changed, short_description, long_description, product_name, manufacturer, web_sku, tags, drop_ship, attr_set_name, Channel, manage_stock, Custom5Data)
  VALUES (7200000000012, 1, 1, 0, 1, 'Light trail shoe', 'A light trail running shoe with a grippy outsole.', 'Trail Runner Red 9', 'Peak Gear', 'TR-RED-9', 'running,trail', 0, NULL, 'RW', 1, 'Lace colour/White,Black');
INSERT INTO tov_web (item_sid, sbs_no, sendtoweb, remove_item, changed, short_description, long_description, product_name, manufacturer, web_sku, tags, drop_ship, attr_set_name, Channel, manage_stock)
  VALUES (7200000000013, 1, 1, 0, 0, 'Light trail shoe', 'A light trail running shoe with a grippy outsole.', 'Trail Runner Red 10', 'Peak Gear', 'TR-RED-10', 'running,trail', 0, '', 'RW', 1);
INSERT INTO tov_web (item_sid, sbs_no, sendtoweb, remove_item, changed, short_description, long_description, product_name, manufacturer, web_sku, tags, drop_ship, attr_set_name, Channel, manage_stock)
  VALUES (7200000000014, 1, 1, 0, 1, 'Light trail shoe', 'A light trail running shoe with a grippy outsole.', 'Trail Runner Blue 8', 'Peak Gear', 'TR-BLU-8', 'running,trail', 0, NULL, 'RW', 1);
INSERT INTO tov_web (item_sid, sbs_no, sendtoweb, remove_item, changed, short_description, long_description, product_name, manufacturer, web_sku, tags, drop_ship, attr_set_name, Channel, manage_stock)
  VALUES (7200000000015, 1, 1, 0, 1, 'Light trail shoe', 'A light trail running shoe with a grippy outsole.', 'Trail Runner Blue 9', 'Peak Gear', 'TR-BLU-9', 'running,trail', 0, NULL, 'RW', 1);
INSERT INTO tov_web (item_sid, sbs_no, sendtoweb, remove_item, changed, short_description, long_description, product_name, manufacturer, web_sku, tags, drop_ship, attr_set_name, Channel, manage_stock)
  VALUES (7200000000016, 1, 1, 0, 1, 'Light trail shoe', 'A light trail running shoe with a grippy outsole.', 'Trail Runner Blue 10', 'Peak Gear', 'TR-BLU-10', 'running,trail', 0, NULL, 'RW', 1);
INSERT INTO tov_web (item_sid, sbs_no, sendtoweb, remove_item, changed, short_description, long_description, product_name, manufacturer, web_sku, tags, drop_ship, attr_set_name, Channel, manage_stock, Custom6Data)
  VALUES (7200000000021, 1, 1, 0, 1, 'Soft merino tee', 'Fine merino wool.
Machine washable at 30 °C.', 'Merino Tee Black S', 'Wool & Co', 'MT-BLK-S', 'merino', 0, 'Apparel', 'R', 1, 'Gift wrap/Yes,No');
INSERT INTO tov_web (item_sid, sbs_no, sendtoweb, remove_item, changed, short_description, long_description, product_name, manufacturer, web_sku, tags, drop_ship, attr_set_name, Channel, manage_stock, Custom6Data)
  VALUES (7200000000022, 1, 1, 0, 1, 'Soft merino tee', 'Fine merino wool.', 'Merino Tee Black M', 'Wool & Co', 'MT-BLK-M', 'merino', 0, 'Apparel', 'R', 1, 'Gift wrap/Yes,No');
INSERT INTO tov_web (item_sid, sbs_no, sendtoweb, remove_item, changed, short_description, long_description, product_name, manufacturer, web_sku, tags, drop_ship, attr_set_name, Channel, manage_stock)
  VALUES (7200000000023, 1, 1, 0, 1, 'Soft merino tee', 'Fine merino wool.', 'Merino Tee Black L', 'Wool & Co', 'MT-BLK-L', 'merino', 0, 'Apparel', 'R', 1);
INSERT INTO tov_web (item_sid, sbs_no, sendtoweb, remove_item, changed, short_description, long_description, product_name, manufacturer, web_sku, tags, drop_ship, attr_set_name, Channel, manage_stock, Custom7Data)
  VALUES (7200000000031, 1, 1, 0, 1, 'Waterproof jacket', 'Sealed seams, packable hood.', 'Rain Jacket Navy M', 'Peak Gear', 'RJ-NVY-M', 'rain', 1, 'Apparel', 'RW', 1, 'Hood/Yes,No');
INSERT INTO tov_web (item_sid, sbs_no, sendtoweb, remove_item, changed, short_description, long_description, product_name, manufacturer, web_sku, tags, drop_ship, attr_set_name, Channel, manage_stock, Custom8Data)
  VALUES (-7200000000041, 1, 1, 0, 1, 'Canvas tote', 'A sturdy canvas tote bag.', 'Canvas Tote', 'Canvas Works', 'CT-NAT', 'bags', 0, 'None', 'RW', 1, 'Red,Blue');
INSERT INTO tov_web (item_sid, sbs_no, sendtoweb, remove_item, changed, short_description, long_description, product_name, manufacturer, web_sku, tags, drop_ship, attr_set_name, Channel, manage_stock, EDIPrimarySource)
  VALUES (7200000000051, 1, 1, 0, 0, 'Steel bottle', 'Double-walled steel bottle, 750 ml.', 'Water Bottle 750 ml', 'Hydra', 'WB-750', 'hydration', 0, '', 'RW', 1, 'Primary');
INSERT INTO tov_web (item_sid, sbs_no, sendtoweb, remove_item, changed, short_description, long_description, product_name, manufacturer, web_sku, tags, drop_ship, attr_set_name, Channel, manage_stock, EDIPrimarySource)
  VALUES (7200000000051, 2, 1, 0, 0, 'Steel bottle', 'Double-walled steel bottle, 750 ml.', 'Water Bottle 750 ml', 'Hydra', 'WB-750', 'hydration', 0, '', 'RW', 1, 'Secondary');
INSERT INTO tov_web (item_sid, sbs_no, sendtoweb, remove_item, changed, short_description, long_description, product_name, manufacturer, web_sku, tags, drop_ship, attr_set_name, Channel, manage_stock)
  VALUES (7200000000052, 1, 1, 0, 1, 'Hiking socks', 'Cushioned wool socks.', 'Wool Socks', 'Wool & Co', 'WS-GRY-M', 'socks', 0, '', 'R', 1);
INSERT INTO tov_web (item_sid, sbs_no, sendtoweb, remove_item, changed, short_description, long_description, product_name, manufacturer, web_sku, tags, drop_ship, attr_set_name, Channel, manage_stock)
  VALUES (7200000000061, 1, 1, 0, 1, 'Gift card', 'A gift card worth 25.', 'Gift Card 25', 'Outdoor Shop', 'GC-25', 'gift', 0, 'None', 'RW', 0);
INSERT INTO tov_web (item_sid, sbs_no, sendtoweb, remove_item, changed, short_description, long_description, product_name, manufacturer, web_sku, tags, drop_ship, attr_set_name, Channel, manage_stock)
  VALUES (7200000000062, 1, 1, 0, 1, 'Gift card', 'A gift card worth 50.', 'Gift Card 50', 'Outdoor Shop', 'GC-50', 'gift', 0, 'None', 'RW', 0);
INSERT INTO tov_web (item_sid, sbs_no, sendtoweb, remove_item, changed, short_description, long_description, product_name, manufacturer, web_sku, tags, drop_ship, attr_set_name, Channel, manage_stock, WebStatus)
  VALUES (7200000000071, 1, 1, 0, 0, 'Logo cap', 'Cap with the old logo.', 'Old Logo Cap', 'Peak Gear', 'CAP-OLD', 'caps', 0, '', 'RW', 1, 'active');
INSERT INTO tov_web (item_sid, sbs_no, sendtoweb, remove_item, changed, short_description, long_description, product_name, manufacturer, web_sku, tags, drop_ship, attr_set_name, Channel, manage_stock, WebStatus)
  VALUES (7200000000072, 1, 0, 1, 0, 'Leather belt', 'Full-grain leather belt.', 'Leather Belt', 'Peak Gear', 'BELT-DSC', 'belts', 0, '', 'RW', 1, 'active');
INSERT INTO tov_web (item_sid, sbs_no, sendtoweb, remove_item, changed, short_description, long_description, product_name, manufacturer, web_sku, tags, drop_ship, attr_set_name, Channel, manage_stock)
  VALUES (7200000000073, 1, 0, 1, 0, 'Fleece gloves', 'Warm fleece gloves.', 'Fleece Gloves', 'Peak Gear', 'GLV-RET', 'gloves', 0, '', 'RW', 1);
INSERT INTO tov_web (item_sid, sbs_no, sendtoweb, remove_item, changed, short_description, long_description, product_name, manufacturer, web_sku, tags, drop_ship, attr_set_name, Channel, manage_stock)
  VALUES (7200000000074, 1, 0, 0, 0, 'Umbrella', 'Sold in the stores only.', 'Store Umbrella', 'Peak Gear', 'UMB-STO', 'rain', 0, '', 'RW', 1);
INSERT INTO tov_web (item_sid, sbs_no, sendtoweb, remove_item, changed, short_description, long_description, product_name, manufacturer, web_sku, tags, drop_ship, attr_set_name, Channel, manage_stock)
  VALUES (7200000000081, 1, 1, 0, 1, 'Socks, 12 pairs', 'Wool hiking socks for resellers.', 'Wool Socks 12 pack', 'Wool & Co', 'WS-12PK', 'socks,wholesale', 0, 'None', 'W', 1);

INSERT INTO tov_web_custom (sbs_no, fieldname, type, rprofield) VALUES (1, 'material', 'text', 'UDF3');
INSERT INTO tov_web_custom (sbs_no, fieldname, type, rprofield) VALUES (1, 'upc', 'text', 'inventory.upc');

INSERT INTO tov_web_attr (attr_id, attr_name, sbs_no) VALUES (1, 'color', 1);
INSERT INTO tov_web_attr (attr_id, attr_name, sbs_no) VALUES (2, 'size', 1);
INSERT INTO tov_web_attr_set (attr_set_id, attr_set_name, sbs_no) VALUES (1, 'Shoes', 1);
INSERT INTO tov_web_attr_set (attr_set_id, attr_set_name, sbs_no) VALUES (2, 'Apparel', 1);
INSERT INTO tov_web_attr_set_content (attr_set_id, attr_id, rprofield, sbs_no) VALUES (1, 1, 'attr', 1);
INSERT INTO tov_web_attr_set_content (attr_set_id, attr_id, rprofield, sbs_no) VALUES (1, 2, 'item_size', 1);
INSERT INTO tov_web_attr_set_content (attr_set_id, attr_id, rprofield, sbs_no) VALUES (2, 1, 'invn_sbs.attr', 1);
INSERT INTO tov_web_attr_set_content (attr_set_id, attr_id, rprofield, sbs_no) VALUES (2, 2, 'invn_sbs.item_size', 1);
INSERT INTO tov_web_dcsattr (dcs, attr_set_id, sbs_no) VALUES ('SHOFTWRUN', 1, 1);
INSERT INTO tov_web_dcsattr (dcs, attr_set_id, sbs_no) VALUES ('APPTOPTEE', 2, 1);

INSERT INTO category_dcs (sbs_no, dcs, category) VALUES (1, 'SHOFTWRUN', 'Shoes');
INSERT INTO category_dcs (sbs_no, dcs, category) VALUES (1, 'SHOFTWRUN', 'Shoes/Running');
INSERT INTO category_dcs (sbs_no, dcs, category) VALUES (1, 'APPTOPTEE', 'Apparel/Tops');
INSERT INTO category_dcs (sbs_no, dcs, category) VALUES (1, 'APPOUTJKT', 'Apparel/Outerwear');
INSERT INTO category_dcs (sbs_no, dcs, category) VALUES (1, 'ACCBAGTOT', 'Accessories/Bags');
INSERT INTO category_dcs (sbs_no, dcs, category) VALUES (1, 'ACCDRKBTL', 'Accessories/Drinkware');
INSERT INTO category_dcs (sbs_no, dcs, category) VALUES (1, 'GIFTCARD', 'Gift Cards');
INSERT INTO category_dcs (sbs_no, dcs, category) VALUES (1, 'ACCHATCAP', 'Accessories/Hats');
INSERT INTO category_dcs (sbs_no, dcs, category) VALUES (1, 'ACCBELTLT', 'Accessories/Belts');
INSERT INTO category_dcs (sbs_no, dcs, category) VALUES (1, 'ACCSOCKS', 'Wholesale/Socks');
INSERT INTO category_dcs (sbs_no, dcs, category) VALUES (2, 'ACCDRKBTL', 'Drinkware');
INSERT INTO tov_web_category_override (sbs_no, item_sid, category) VALUES (1, 7200000000051, 'Outdoor/Hydration');
INSERT INTO tov_web_category_override (sbs_no, item_sid, category) VALUES (1, 7200000000051, 'Sale');

INSERT INTO tov_web_style_image (style_sid, sbs_no) VALUES (7100000000001, 1);
INSERT INTO tov_web_style_image (style_sid, sbs_no) VALUES (7100000000004, 1);

-- Customers ----------------------------------------------------------------------------
INSERT INTO cust_company (company_id, company_name) VALUES (1, 'Walker Outfitters');
INSERT INTO cust_company (company_id, company_name) VALUES (2, 'Summit Rentals');
INSERT INTO customer (cust_sid, sbs_no, cust_id, first_name, last_name, email_addr, company_id, price_lvl, wsc_login, notes)
  VALUES (8100000000001, 1, '1001', 'Alice', 'Walker', 'alice@walker.example', 1, 7, 'awalker', NULL);
INSERT INTO customer (cust_sid, sbs_no, cust_id, first_name, last_name, email_addr, company_id, price_lvl, wsc_login, notes)
  VALUES (8100000000002, 1, '1002', 'Bob', 'Chen', 'bob.chen@mail.example', NULL, 1, NULL, NULL);
INSERT INTO customer (cust_sid, sbs_no, cust_id, first_name, last_name, email_addr, company_id, price_lvl, wsc_login, notes)
  VALUES (8100000000003, 1, '1003', 'Carol', 'Diaz', 'carol.diaz@mail.example', NULL, 1, NULL, '5001');
INSERT INTO customer (cust_sid, sbs_no, cust_id, first_name, last_name, email_addr, company_id, price_lvl, wsc_login, notes)
  VALUES (8100000000004, 1, '1004', 'Dan', 'O''Brien', NULL, 2, 8, NULL, NULL);
INSERT INTO customer (cust_sid, sbs_no, cust_id, first_name, last_name, email_addr, company_id, price_lvl, wsc_login, notes)
  VALUES (8100000000005, 2, '2001', 'Erin', 'Walker', 'erin@walker.example', 1, 7, 'ewalker', NULL);
INSERT INTO cust_address (cust_sid, addr_no, address1, address2, address3, address4, address5, zip, phone1, phone2)
  VALUES (8100000000001, 1, '12 Harbour Road', 'Suite 4', 'Portland, OR', 'USA', NULL, '97201', '503-555-0101', '503-555-0102');
INSERT INTO cust_address (cust_sid, addr_no, address1, address2, address3, address4, address5, zip, phone1, phone2)
  VALUES (8100000000001, 2, '7 Dock Street', NULL, 'Portland, OR', 'USA', NULL, '97204', NULL, NULL);
INSERT INTO cust_address (cust_sid, addr_no, address1, address2, address3, address4, address5, zip, phone1, phone2)
  VALUES (8100000000002, 1, '88 Pine Avenue', NULL, 'Seattle, WA', 'USA', NULL, '98101', '206-555-0199', NULL);
INSERT INTO cust_address (cust_sid, addr_no, address1, address2, address3, address4, address5, zip, phone1, phone2)
  VALUES (8100000000003, 1, '5 Elm Court', NULL, 'Boise, ID', 'USA', NULL, '83702', '208-555-0142', NULL);
INSERT INTO cust_address (cust_sid, addr_no, address1, address2, address3, address4, address5, zip, phone1, phone2)
  VALUES (8100000000005, 1, '12 Harbour Road', 'Suite 4', 'Portland, OR', 'USA', NULL, '97201', '503-555-0101', NULL);
INSERT INTO tov_web_mage_cust (sbsno, rpcustSid, magecustID) VALUES (1, 8100000000001, '301');
INSERT INTO tov_web_mage_cust (sbsno, rpcustSid, magecustID) VALUES (1, 8100000000002, '302');

-- Documents ----------------------------------------------------------------------------
INSERT INTO invoice (invc_sid, sbs_no, store_no, invc_no, invc_type, cust_sid, created_date) VALUES (8300000000001, 1, 1, '5001', 0, 8100000000001, '2024-02-01 10:15:00');
INSERT INTO invoice (invc_sid, sbs_no, store_no, invc_no, invc_type, cust_sid, created_date) VALUES (8300000000002, 1, 2, '5002', 0, 8100000000002, '2024-02-03 16:40:00');
INSERT INTO invoice (invc_sid, sbs_no, store_no, invc_no, invc_type, cust_sid, created_date) VALUES (8300000000003, 1, 1, '5003', 0, NULL, '2024-02-04 09:05:00');
INSERT INTO invoice (invc_sid, sbs_no, store_no, invc_no, invc_type, cust_sid, created_date) VALUES (8300000000004, 2, 1, '9001', 0, 8100000000001, '2024-02-05 11:00:00');
INSERT INTO invc_item (invc_sid, item_pos, item_sid, qty, price) VALUES (8300000000001, 1, 7200000000011, 1, 89.99);
INSERT INTO invc_item (invc_sid, item_pos, item_sid, qty, price) VALUES (8300000000001, 2, 7200000000051, 2, 24.95);
INSERT INTO invc_item (invc_sid, item_pos, item_sid, qty, price) VALUES (8300000000002, 1, 7200000000021, 1, 45);
INSERT INTO invc_item (invc_sid, item_pos, item_sid, qty, price) VALUES (8300000000003, 1, 7200000000052, 3, 12.5);
INSERT INTO invc_item (invc_sid, item_pos, item_sid, qty, price) VALUES (8300000000004, 1, 7200000000051, 4, 23.95);

INSERT INTO so (so_sid, sbs_no, store_no, so_no, so_type, status, cust_sid, note, active, pkg_no, cust_po_no, created_date)
  VALUES (1100001, 1, 1, 'WEB100001', 0, 0, 8100000000001, NULL, 1, NULL, NULL, '2024-03-01 08:30:00');
INSERT INTO so (so_sid, sbs_no, store_no, so_no, so_type, status, cust_sid, note, active, pkg_no, cust_po_no, created_date)
  VALUES (1100002, 1, 1, 'WEB100002', 0, 0, 8100000000002, NULL, 1, NULL, NULL, '2024-03-02 12:00:00');
INSERT INTO so (so_sid, sbs_no, store_no, so_no, so_type, status, cust_sid, note, active, pkg_no, cust_po_no, created_date)
  VALUES (1100000, 1, 1, 'WEB100000', 0, 0, 8100000000001, 'WEB_COMPLETED', 1, NULL, NULL, '2024-02-20 09:00:00');
INSERT INTO so (so_sid, sbs_no, store_no, so_no, so_type, status, cust_sid, note, active, pkg_no, cust_po_no, created_date)
  VALUES (8200000000004, 1, 1, '7001', 3, 2, 8100000000003, 'Carol and Sam', 1, '7001', 'Wedding', '2024-01-15 14:00:00');
INSERT INTO so (so_sid, sbs_no, store_no, so_no, so_type, status, cust_sid, note, active, pkg_no, cust_po_no, created_date)
  VALUES (8200000000005, 1, 1, 'S-3001', 0, 0, 8100000000002, NULL, 1, NULL, NULL, '2024-03-03 10:00:00');
INSERT INTO so_item (so_sid, item_pos, item_sid, ord_qty, sent_qty, item_note4, item_note5, item_note6, item_note7, item_note8, item_note9)
  VALUES (1100001, 1, 7200000000011, 1, 1, 'Monogram: AW', '55', 'flatrate_flatrate', 'PKG-1', '1Z999AA10123456784', 'UPS');
INSERT INTO so_item (so_sid, item_pos, item_sid, ord_qty, sent_qty, item_note4, item_note5, item_note6, item_note7, item_note8, item_note9)
  VALUES (1100001, 2, 7200000000051, 2, 2, NULL, '56', 'flatrate_flatrate', 'PKG-1', '1Z999AA10123456784', 'UPS');
INSERT INTO so_item (so_sid, item_pos, item_sid, ord_qty, sent_qty, item_note4, item_note5, item_note6, item_note7, item_note8, item_note9)
  VALUES (1100002, 1, 7200000000021, 2, 1, NULL, '57', 'ups_ground', 'PKG-2', '1Z999AA10123456785', 'UPS');
INSERT INTO so_item (so_sid, item_pos, item_sid, ord_qty, sent_qty, item_note4, item_note5, item_note6, item_note7, item_note8, item_note9)
  VALUES (1100000, 1, 7200000000031, 1, 1, NULL, '50', 'flatrate_flatrate', 'PKG-0', '1Z999AA10123456780', 'UPS');
INSERT INTO so_item (so_sid, item_pos, item_sid, ord_qty, sent_qty) VALUES (8200000000004, 1, 7200000000051, 2, 0);
INSERT INTO so_item (so_sid, item_pos, item_sid, ord_qty, sent_qty) VALUES (8200000000004, 2, 7200000000021, 1, 0);

INSERT INTO po (po_sid, sbs_no, po_no, vend_code, created_date) VALUES (8400000000001, 2, 'WEB100003-00', 'PEAK', '2024-03-04 13:00:00');

INSERT INTO pos_fee_type (sbs_no, fee_type, fee_name) VALUES (1, 1, 'GIFT WRAP');
INSERT INTO pos_fee_type (sbs_no, fee_type, fee_name) VALUES (1, 2, 'Rush Delivery');
INSERT INTO pos_fee_type (sbs_no, fee_type, fee_name) VALUES (2, 1, 'GIFT WRAP');
INSERT INTO tov_web_fee_map (RproFee, MagFee) VALUES ('GIFT WRAP', 'giftwrap');
INSERT INTO tov_web_fee_map (RproFee, MagFee) VALUES ('Rush Delivery', 'rush');
