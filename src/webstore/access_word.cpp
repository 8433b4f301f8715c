#include "webstore/access_word.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "formats/text.h"

namespace quorb {

std::string LoadAccessWord(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) {
    if (errno == ENOENT) return "";
    throw std::runtime_error("Cannot read " + file.string() + ": " + std::strerror(errno));
  }
  if (!S_ISREG(info.st_mode)) throw std::runtime_error(file.string() + " is not a file.");
  if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    throw std::runtime_error(file.string() +
                             " may be read by other users; allow only its owner "
                             "(chmod 600) and start again.");
  }
  std::ifstream in(file, std::ios::binary);
  std::string line;
  if (!in || (!std::getline(in, line) && in.bad())) {
    throw std::runtime_error("Cannot read " + file.string() + ": " + std::strerror(errno));
  }
  return Trim(line);
}

}  // namespace quorb
