/*
 * Loads the demo back office from the db folder's SQL scripts and pictures. LoadDemoBackOffice
 * runs the scripts in a fixed order inside one explicit transaction, then stores the pictures,
 * which PictureTargetOf maps from file names to table rows. CreateSqliteDemoDatabase runs that
 * load on a fresh temporary file and renames it into place only after success.
 */
#include "backoffice/demo_database.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "backoffice/database_error.h"
#include "backoffice/database_location.h"
#include "backoffice/sql_script.h"
#include "formats/text.h"

namespace quorb {

namespace fs = std::filesystem;

namespace {

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("Cannot read " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void StorePictures(Connection& owner, const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code error;
  // A missing or unreadable pictures folder gives no entries through the error code instead of an
  // exception; sorting fixes the order in which pictures are stored.
  for (const auto& entry : fs::directory_iterator(folder, error)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    const auto target = PictureTargetOf(file.filename().string());
    if (!target) continue;
    const long long changed =
        owner.Run("update " + target->table + " set " + target->column + " = " +
                      owner.dialect().BlobFromHex("picture") + " where " + target->key + " = :sid",
                  {{"picture", HexOf(ReadWhole(file))}, {"sid", target->sid}});
    // Exactly one row must change, so a picture whose SID matches no row is refused, and the throw
    // rolls back the whole load.
    if (changed != 1) {
      throw std::runtime_error("The picture " + file.filename().string() +
                               " belongs to no row of " + target->table + ".");
    }
  }
}

}  // namespace

std::optional<PictureTarget> PictureTargetOf(const std::string& file_name) {
  PictureTarget target;
  std::string rest;
  if (StartsWith(file_name, "item-")) {
    target = {"inventory", "item_sid", "", ""};
    rest = file_name.substr(5);
  } else if (StartsWith(file_name, "style-")) {
    target = {"tov_web_style_image", "style_sid", "", ""};
    rest = file_name.substr(6);
  } else {
    return std::nullopt;
  }
  if (!EndsWith(rest, ".jpg")) return std::nullopt;
  rest.resize(rest.size() - 4);
  // Traced: "item-42-3.jpg" leaves rest "42-3", and the last dash splits SID 42 from k 3, giving
  // column image3 of inventory. A k of 1 gives plain image, and "item--3.jpg" is refused because
  // the dash opens rest.
  const std::size_t dash = rest.rfind('-');
  if (dash == std::string::npos || dash == 0) return std::nullopt;
  const auto sid = ParseInteger(rest.substr(0, dash));
  const auto k = ParseInteger(rest.substr(dash + 1));
  if (!sid || !k || *k < 1 || *k > 10) return std::nullopt;
  target.sid = std::to_string(*sid);
  target.column = *k == 1 ? "image" : "image" + std::to_string(*k);
  return target;
}

void LoadDemoBackOffice(Connection& owner, const fs::path& db_folder) {
  const bool postgresql = owner.dialect().flavour() == SqlFlavour::kPostgresql;
  owner.Run("BEGIN");
  try {
    if (postgresql) RunSqlScript(owner, ReadWhole(db_folder / "postgresql" / "before.sql"));
    RunSqlScript(owner, ReadWhole(db_folder / "schema.sql"));
    if (postgresql) RunSqlScript(owner, ReadWhole(db_folder / "postgresql" / "after.sql"));
    RunSqlScript(owner, ReadWhole(db_folder / "demo-data.sql"));
    StorePictures(owner, db_folder / "pictures");
    owner.Run("COMMIT");
  } catch (...) {
    try {
      owner.Run("ROLLBACK");
    } catch (const DatabaseError&) {
      // The first error is the one worth reporting.
    }
    throw;
  }
}

void CreateSqliteDemoDatabase(const fs::path& file, const fs::path& db_folder) {
  // Built beside the target and renamed into place, so nobody sees half a database.
  const fs::path building = file.string() + ".building";
  // A leftover file from an earlier failed build is cleared before an empty one is created.
  fs::remove(building);
  std::ofstream(building, std::ios::binary).close();
  try {
    DatabaseLocation location;
    location.file = building;
    std::uint64_t statements = 0;
    const auto owner = Connection::Open(location, "", "", &statements);
    LoadDemoBackOffice(*owner, db_folder);
  } catch (...) {
    // The cleanup ignores its own error, so it cannot hide the exception being rethrown.
    std::error_code ignored;
    fs::remove(building, ignored);
    throw;
  }
  // The owner connection went out of scope at the end of the try block, so it has been released
  // before the rename.
  fs::rename(building, file);
}

}  // namespace quorb
