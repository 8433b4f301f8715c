# Every dependency is a Debian package (scripts/setup installs them).
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(CURL REQUIRED)

# SOCI ships neither a CMake config nor a pkg-config file on Debian. The three backends
# are linked directly rather than loaded by name at run time: the connection factory needs
# each backend's own interface (SQLite functions, the product behind an ODBC DSN).
find_path(SOCI_INCLUDE_DIR soci/soci.h REQUIRED)
find_library(SOCI_CORE_LIBRARY soci_core REQUIRED)
find_library(SOCI_SQLITE3_LIBRARY soci_sqlite3 REQUIRED)
find_library(SOCI_POSTGRESQL_LIBRARY soci_postgresql REQUIRED)
find_library(SOCI_ODBC_LIBRARY soci_odbc REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(PostgreSQL REQUIRED)
find_path(ODBC_INCLUDE_DIR sqlext.h REQUIRED)
find_library(ODBC_LIBRARY odbc REQUIRED)
add_library(quorb_soci INTERFACE)
target_include_directories(quorb_soci INTERFACE ${SOCI_INCLUDE_DIR} ${ODBC_INCLUDE_DIR})
target_link_libraries(quorb_soci INTERFACE ${SOCI_SQLITE3_LIBRARY} ${SOCI_POSTGRESQL_LIBRARY}
  ${SOCI_ODBC_LIBRARY} ${SOCI_CORE_LIBRARY} SQLite::SQLite3 PostgreSQL::PostgreSQL
  ${ODBC_LIBRARY} ${CMAKE_DL_LIBS})

find_package(LibArchive REQUIRED)

# The main window (app/ only) and its offscreen tests.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

if(QUORB_BUILD_TESTS)
  find_package(GTest REQUIRED)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  include(GoogleTest)
endif()
