-- The back-office schema: the program's own web catalogue tables (tov_web...), the
-- back-office tables the program reads, category_dcs and dual. Portable SQL, run as it
-- stands on SQLite and, between postgresql/before.sql and postgresql/after.sql, on
-- PostgreSQL. SIDs are BIGINT; amounts and quantities NUMERIC; pictures BLOB.

-- The web catalogue: one row per item and subsidiary.
CREATE TABLE tov_web (
  item_sid BIGINT NOT NULL,
  sbs_no INTEGER NOT NULL,
  sendtoweb INTEGER DEFAULT 0,
  remove_item INTEGER DEFAULT 0,
  changed INTEGER DEFAULT 0,
  checksum VARCHAR(20),
  WebStatus VARCHAR(20),
  short_description VARCHAR(1000),
  long_description VARCHAR(4000),
  product_name VARCHAR(255),
  manufacturer VARCHAR(100),
  web_sku VARCHAR(64),
  tags VARCHAR(255),
  drop_ship INTEGER DEFAULT 0,
  attr_set_name VARCHAR(100),
  Channel VARCHAR(2) DEFAULT 'RW',
  manage_stock INTEGER DEFAULT 1,
  no_email INTEGER DEFAULT 0,
  Custom1Name VARCHAR(100),
  Custom2Name VARCHAR(100),
  Custom3Name VARCHAR(100),
  Custom4Name VARCHAR(100),
  Custom1MaxChars INTEGER,
  Custom2MaxChars INTEGER,
  Custom3MaxChars INTEGER,
  Custom4MaxChars INTEGER,
  Custom5Data VARCHAR(1000),
  Custom6Data VARCHAR(1000),
  Custom7Data VARCHAR(1000),
  Custom8Data VARCHAR(1000),
  EDIPrimarySource VARCHAR(20),
  PRIMARY KEY (item_sid, sbs_no)
);

-- Custom attributes sent for every item of a subsidiary.
CREATE TABLE tov_web_custom (
  sbs_no INTEGER NOT NULL,
  fieldname VARCHAR(100) NOT NULL,
  type VARCHAR(30),
  rprofield VARCHAR(100)
);

-- Attribute sets of configurable products.
CREATE TABLE tov_web_attr (
  attr_id INTEGER NOT NULL,
  attr_name VARCHAR(100) NOT NULL,
  sbs_no INTEGER NOT NULL
);

CREATE TABLE tov_web_attr_set (
  attr_set_id INTEGER NOT NULL,
  attr_set_name VARCHAR(100) NOT NULL,
  sbs_no INTEGER NOT NULL
);

CREATE TABLE tov_web_attr_set_content (
  attr_set_id INTEGER NOT NULL,
  attr_id INTEGER NOT NULL,
  rprofield VARCHAR(100),
  sbs_no INTEGER NOT NULL
);

CREATE TABLE tov_web_dcsattr (
  dcs VARCHAR(30) NOT NULL,
  attr_set_id INTEGER NOT NULL,
  sbs_no INTEGER NOT NULL
);

-- Style pictures (JPEG).
CREATE TABLE tov_web_style_image (
  style_sid BIGINT NOT NULL,
  sbs_no INTEGER NOT NULL,
  image BLOB,
  image2 BLOB,
  image3 BLOB,
  image4 BLOB,
  image5 BLOB,
  image6 BLOB,
  image7 BLOB,
  image8 BLOB,
  image9 BLOB,
  image10 BLOB
);

-- Web categories: per item (replacing those of its DCS code) and per DCS code.
CREATE TABLE tov_web_category_override (
  sbs_no INTEGER NOT NULL,
  item_sid BIGINT NOT NULL,
  category VARCHAR(255) NOT NULL
);

CREATE TABLE category_dcs (
  sbs_no INTEGER NOT NULL,
  dcs VARCHAR(30) NOT NULL,
  category VARCHAR(255) NOT NULL
);

-- Back-office fee names of the web store's fees.
CREATE TABLE tov_web_fee_map (
  RproFee VARCHAR(50),
  MagFee VARCHAR(100)
);

-- Web store customers and the back-office customers they are.
CREATE TABLE tov_web_mage_cust (
  sbsno INTEGER NOT NULL,
  rpcustSid BIGINT NOT NULL,
  magecustID VARCHAR(50) NOT NULL
);

-- Web customers left for a person to merge.
CREATE TABLE tov_web_cust_merge (
  SBS_NO INTEGER,
  FIRST_NAME VARCHAR(50),
  LAST_NAME VARCHAR(50),
  CUST_ID VARCHAR(50),
  EMAIL_ADDR VARCHAR(100),
  ADDRESS1 VARCHAR(100),
  ADDRESS2 VARCHAR(100),
  ADDRESS3 VARCHAR(100),
  ZIP VARCHAR(20),
  PHONE1 VARCHAR(30),
  PHONE2 VARCHAR(30)
);

-- Back-office items: the item with its pictures, and its data per subsidiary.
CREATE TABLE inventory (
  item_sid BIGINT NOT NULL PRIMARY KEY,
  upc VARCHAR(30),
  alu VARCHAR(30),
  image BLOB,
  image2 BLOB,
  image3 BLOB,
  image4 BLOB,
  image5 BLOB,
  image6 BLOB,
  image7 BLOB,
  image8 BLOB,
  image9 BLOB,
  image10 BLOB
);

CREATE TABLE invn_sbs (
  item_sid BIGINT NOT NULL,
  sbs_no INTEGER NOT NULL,
  style_sid BIGINT,
  cost NUMERIC(16,4),
  dcs_code VARCHAR(30),
  active INTEGER DEFAULT 1,
  ship_weight1 NUMERIC(16,4),
  gift_flag INTEGER DEFAULT 0,
  vend_code VARCHAR(30),
  description1 VARCHAR(255),
  description2 VARCHAR(255),
  attr VARCHAR(30),
  item_size VARCHAR(30),
  PRIMARY KEY (item_sid, sbs_no)
);

CREATE TABLE invn_sbs_price (
  item_sid BIGINT NOT NULL,
  sbs_no INTEGER NOT NULL,
  price_lvl INTEGER NOT NULL,
  price NUMERIC(16,4)
);

CREATE TABLE invn_sbs_qty (
  item_sid BIGINT NOT NULL,
  sbs_no INTEGER NOT NULL,
  store_no INTEGER NOT NULL,
  qty NUMERIC(16,4),
  so_ord_qty NUMERIC(16,4),
  so_sent_qty NUMERIC(16,4)
);

-- User-defined fields: definitions (udf_type 3: item UDFs), their values, and the value
-- of each item. The database numbers new values (udf_val_id).
CREATE TABLE udf (
  udf_id INTEGER NOT NULL PRIMARY KEY,
  udf_type INTEGER NOT NULL,
  udf_no INTEGER NOT NULL,
  sbs_no INTEGER NOT NULL,
  udf_name VARCHAR(50)
);

CREATE TABLE udf_val (
  udf_val_id INTEGER PRIMARY KEY,
  udf_id INTEGER NOT NULL,
  udf_value VARCHAR(255)
);

CREATE TABLE invn_sbs_suppl (
  item_sid BIGINT NOT NULL,
  sbs_no INTEGER NOT NULL,
  udf_id INTEGER NOT NULL,
  udf_val_id INTEGER
);

-- Customers, their addresses and companies.
CREATE TABLE cust_company (
  company_id INTEGER NOT NULL PRIMARY KEY,
  company_name VARCHAR(100)
);

CREATE TABLE customer (
  cust_sid BIGINT NOT NULL PRIMARY KEY,
  sbs_no INTEGER NOT NULL,
  cust_id VARCHAR(30),
  first_name VARCHAR(50),
  last_name VARCHAR(50),
  email_addr VARCHAR(100),
  company_id INTEGER,
  price_lvl INTEGER,
  wsc_login VARCHAR(100),
  notes VARCHAR(255)
);

CREATE TABLE cust_address (
  cust_sid BIGINT NOT NULL,
  addr_no INTEGER NOT NULL,
  address1 VARCHAR(100),
  address2 VARCHAR(100),
  address3 VARCHAR(100),
  address4 VARCHAR(100),
  address5 VARCHAR(100),
  zip VARCHAR(20),
  phone1 VARCHAR(30),
  phone2 VARCHAR(30)
);

-- Sales orders (so_type 3 and 4: gift registries), invoices, purchase orders.
CREATE TABLE so (
  so_sid BIGINT NOT NULL,
  sbs_no INTEGER NOT NULL,
  store_no INTEGER,
  so_no VARCHAR(30),
  so_type INTEGER DEFAULT 0,
  status INTEGER,
  cust_sid BIGINT,
  note VARCHAR(255),
  active INTEGER DEFAULT 1,
  pkg_no VARCHAR(30),
  cust_po_no VARCHAR(30),
  created_date TIMESTAMP,
  PRIMARY KEY (so_sid, sbs_no)
);

-- sbs_no tells apart the items of the two sales orders of one SID that a web order split
-- over two subsidiaries has.
CREATE TABLE so_item (
  so_sid BIGINT NOT NULL,
  sbs_no INTEGER,
  item_pos INTEGER,
  item_sid BIGINT,
  ord_qty NUMERIC(16,4),
  sent_qty NUMERIC(16,4),
  item_note1 VARCHAR(255),
  item_note2 VARCHAR(255),
  item_note3 VARCHAR(255),
  item_note4 VARCHAR(400),
  item_note5 VARCHAR(255),
  item_note6 VARCHAR(255),
  item_note7 VARCHAR(255),
  item_note8 VARCHAR(255),
  item_note9 VARCHAR(255),
  item_note10 VARCHAR(255)
);

CREATE TABLE invoice (
  invc_sid BIGINT NOT NULL PRIMARY KEY,
  sbs_no INTEGER NOT NULL,
  store_no INTEGER,
  invc_no VARCHAR(30),
  invc_type INTEGER DEFAULT 0,
  cust_sid BIGINT,
  created_date TIMESTAMP
);

CREATE TABLE invc_item (
  invc_sid BIGINT NOT NULL,
  item_pos INTEGER,
  item_sid BIGINT,
  qty NUMERIC(16,4),
  price NUMERIC(16,4)
);

CREATE TABLE po (
  po_sid BIGINT NOT NULL,
  sbs_no INTEGER NOT NULL,
  po_no VARCHAR(30),
  vend_code VARCHAR(30),
  created_date TIMESTAMP,
  PRIMARY KEY (po_sid, sbs_no)
);

CREATE TABLE po_item (
  po_sid BIGINT NOT NULL,
  sbs_no INTEGER NOT NULL,
  item_pos INTEGER,
  item_sid BIGINT,
  price NUMERIC(16,4),
  ord_qty NUMERIC(16,4)
);

-- Fee types per subsidiary.
CREATE TABLE pos_fee_type (
  sbs_no INTEGER NOT NULL,
  fee_type INTEGER NOT NULL,
  fee_name VARCHAR(50)
);

-- The indexes the runs' set-based reads and batched writes need: an item's UDF values, the
-- pictures of a style, the prices and stock of an item, the values of a UDF, the items of a
-- sales order, the back-office customer of a web customer.
CREATE INDEX invn_sbs_suppl_item ON invn_sbs_suppl (item_sid, sbs_no, udf_id);
CREATE INDEX invn_sbs_suppl_udf ON invn_sbs_suppl (udf_id, sbs_no);
CREATE INDEX tov_web_style_image_style ON tov_web_style_image (style_sid, sbs_no);
CREATE INDEX invn_sbs_price_item ON invn_sbs_price (item_sid, sbs_no, price_lvl);
CREATE INDEX invn_sbs_qty_item ON invn_sbs_qty (item_sid, sbs_no);
CREATE INDEX invn_sbs_style ON invn_sbs (style_sid, sbs_no);
CREATE INDEX udf_val_value ON udf_val (udf_id, udf_value);
CREATE INDEX so_item_so ON so_item (so_sid, sbs_no);
CREATE INDEX tov_web_mage_cust_web ON tov_web_mage_cust (magecustID, sbsno);

-- One row, for queries of values that come from no table (a new SID).
CREATE TABLE dual (
  dummy VARCHAR(1)
);
INSERT INTO dual (dummy) VALUES ('X');
