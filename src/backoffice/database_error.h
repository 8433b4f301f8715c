// The error of a failed connection, query or statement. Its text is the database's own
// message with every database password masked; it never carries a connect string.
#pragma once

#include <stdexcept>
#include <string>

namespace quorb {

class DatabaseError : public std::runtime_error {
 public:
  explicit DatabaseError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace quorb
