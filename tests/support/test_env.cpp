/*
 * Implements the operating-system test helpers: the pause total of NoSleepEnv, a temporary folder
 * made on construction and removed with all its contents on destruction, whole-file text reading
 * and writing, and a sorted folder listing.
 */
#include "support/test_env.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quorb::testing {

// Sums the recorded pauses; with none recorded the total is zero.
std::chrono::milliseconds NoSleepEnv::Slept() const {
  std::chrono::milliseconds total{0};
  for (const std::chrono::milliseconds pause : pauses) total += pause;
  return total;
}

TempDir::TempDir() {
  // mkdtemp replaces the trailing XXXXXX in place, so the pattern string becomes the path of the
  // created folder; on failure it throws instead of leaving path_ empty.
  std::string pattern = (std::filesystem::temp_directory_path() / "quorb-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // Removal errors are collected into `ignored` rather than thrown, so the destructor does not
  // throw.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ReadText(const std::filesystem::path& path) {
  // Binary mode keeps CRLF and every other byte exactly as it is in the file.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  // Missing parent folders are created first, so a test can write a deep path inside an empty
  // temporary folder.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path.string());
  out.close();
  // As a deployment keeps its configuration: the program refuses files others may read or
  // change when they hold passwords. A test of loose permissions sets them itself.
  std::filesystem::permissions(
      path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // directory_iterator gives no fixed order, so the names are sorted to make comparisons
  // repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace quorb::testing
