// The demo back office: the scripts of db/ (schema, demo data, pictures) loaded into a
// database, for the demo and for the tests. db/make-demo-db runs it for the embedded
// database.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "backoffice/connection.h"

namespace quorb {

// Runs, through a connection as the database's owner, in one transaction: on PostgreSQL
// postgresql/before.sql, then schema.sql, then on PostgreSQL postgresql/after.sql, then
// demo-data.sql, then stores every picture of pictures/. Throws DatabaseError or
// std::runtime_error (a script or picture that cannot be read); nothing stays then.
void LoadDemoBackOffice(Connection& owner, const std::filesystem::path& db_folder);

// Creates the embedded demo database `file`, replacing an older one. Throws as above.
void CreateSqliteDemoDatabase(const std::filesystem::path& file,
                              const std::filesystem::path& db_folder);

// Where a demo picture goes: pictures/item-<item_sid>-<k>.jpg is picture k (1 to 10) of
// the item in inventory, pictures/style-<style_sid>-<k>.jpg of the style in
// tov_web_style_image. nullopt for any other name.
struct PictureTarget {
  std::string table;   // inventory or tov_web_style_image
  std::string key;     // item_sid or style_sid
  std::string sid;     // decimal text
  std::string column;  // image, image2 ... image10
};
std::optional<PictureTarget> PictureTargetOf(const std::string& file_name);

}  // namespace quorb
