/*
 * Implements the reply checks as substring searches of the reply. ConfirmedSids collects every SID
 * that one confirmation text confirms, so many items can be tested against a single scan.
 */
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

ConfirmedSids::ConfirmedSids(std::string_view reply, std::string_view text) {
  // An empty text would match at every position, so it confirms nothing.
  if (text.empty()) return;
  for (std::size_t at = reply.find(text); at != std::string_view::npos;
       at = reply.find(text, at + 1)) {
    // Walks back over digits and "-". For reply "a512 ok" and text " ok", it stops at 'a', giving
    // SID "512".
    std::size_t begin = at;
    while (begin > 0 && IsSidCharacter(reply[begin - 1])) --begin;
    sids_.emplace(reply.substr(begin, at - begin));
  }
}

bool ReplyConfirms(std::string_view reply, std::string_view sid, std::string_view text) {
  return ConfirmedSids(reply, text).Contains(sid);
}

bool ReplyConfirmsOrder(std::string_view reply, std::string_view order_id) {
  if (order_id.empty()) return false;
  const std::string confirmation = "Order #" + std::string(order_id) + " status set to completed";
  return reply.find(confirmation) != std::string_view::npos;
}

}  // namespace quorb
