#include "webstore/reply_checks.h"

#include <string>

namespace quorb {

namespace {

bool IsSidCharacter(char c) {
  return (c >= '0' && c <= '9') || c == '-';
}

}  // namespace

bool ReplyComplete(std::string_view reply) {
  return reply.find(kEndMarker) != std::string_view::npos;
}

bool ReplyConfirms(std::string_view reply, std::string_view sid, std::string_view text) {
  const std::string wanted = std::string(sid) + std::string(text);
  for (std::size_t at = reply.find(wanted); at != std::string_view::npos;
       at = reply.find(wanted, at + 1)) {
    if (at == 0 || !IsSidCharacter(reply[at - 1])) return true;
  }
  return false;
}

bool ReplyConfirmsOrder(std::string_view reply, std::string_view order_id) {
  if (order_id.empty()) return false;
  const std::string confirmation = "Order #" + std::string(order_id) + " status set to completed";
  return reply.find(confirmation) != std::string_view::npos;
}

}  // namespace quorb
