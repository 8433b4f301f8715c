-- PostgreSQL, before schema.sql: what the portable schema takes for granted there. Run by
-- the database owner.

-- Pictures are BLOB columns in the portable schema.
CREATE DOMAIN blob AS bytea;

-- The deployment database's SID function: a new, random, 18-digit SID at each call.
CREATE SCHEMA cms_java;
CREATE FUNCTION cms_java.getrndsid() RETURNS BIGINT LANGUAGE sql VOLATILE AS
$$ SELECT CAST(floor(random() * 900000000000000000) + 100000000000000000 AS BIGINT) $$;
