// libFuzzer entry point for the reply checks: the first line of the input is the SID or order
// id looked for, the rest the server's reply. Each check is compared with a plain search of
// its own rule, so a confirmation is never found where the rule has none, nor missed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "webstore/reply_checks.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// `wanted` at the start of `reply` or after a character that cannot be part of a SID.
bool WholeSidAt(std::string_view reply, std::string_view wanted) {
  if (wanted.size() > reply.size()) return false;
  for (size_t at = 0; at + wanted.size() <= reply.size(); ++at) {
    if (reply.substr(at, wanted.size()) != wanted) continue;
    const char before = at == 0 ? ' ' : reply[at - 1];
    if (!((before >= '0' && before <= '9') || before == '-')) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t newline = input.find('\n');
  const std::string_view id = input.substr(0, newline);
  const std::string_view reply =
      newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);

  Check(quorb::ReplyComplete(reply) == (reply.find(quorb::kEndMarker) != std::string_view::npos));
  // A SID is digits and "-"; an id with any other character is never confirmed.
  const bool sid_like = id.find_first_not_of("0123456789-") == std::string_view::npos;
  for (const std::string_view text : {" imported successfully.", " has been disabled."}) {
    Check(quorb::ReplyConfirms(reply, id, text) ==
          (sid_like && WholeSidAt(reply, std::string(id) + std::string(text))));
  }
  const std::string confirmation = "Order #" + std::string(id) + " status set to completed";
  Check(quorb::ReplyConfirmsOrder(reply, id) ==
        (!id.empty() && reply.find(confirmation) != std::string_view::npos));
  return 0;
}
