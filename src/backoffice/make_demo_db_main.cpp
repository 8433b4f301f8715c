// quorb-make-demo-db PROGRAM_FOLDER [DB_FOLDER]: creates the embedded demo back office
// rproods.db in the program folder from the scripts and pictures of DB_FOLDER (default: the
// db/ folder of the source tree this was built from).
#include <cstdio>
#include <exception>
#include <filesystem>

#include "backoffice/database_location.h"
#include "backoffice/demo_database.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fputs("usage: quorb-make-demo-db PROGRAM_FOLDER [DB_FOLDER]\n", stderr);
    return 2;
  }
  const std::filesystem::path program_folder = argv[1];
  const std::filesystem::path db_folder = argc == 3 ? argv[2] : QUORB_DB_FOLDER;
  try {
    std::filesystem::create_directories(program_folder);
    const auto file = quorb::EmbeddedDatabaseFile(program_folder);
    quorb::CreateSqliteDemoDatabase(file, db_folder);
    std::printf("created %s\n", file.string().c_str());
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quorb-make-demo-db: %s\n", error.what());
    return 1;
  }
}
