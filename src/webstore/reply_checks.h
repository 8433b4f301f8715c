// The checks of the store scripts' replies: whether a reply is whole, and which items and
// orders it confirms. Replies are text from the web server, so the checks take any bytes.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

namespace quorb {

// A server script writes this as the last thing it does.
inline constexpr std::string_view kEndMarker = "######END######";

// True when the reply holds the end marker anywhere.
bool ReplyComplete(std::string_view reply);

// The SIDs a reply confirms with `text` (such as " imported successfully."), read in one pass:
// each is the whole run of digits and "-" just before an occurrence of `text` (an empty SID
// when none is there). A run reads its reply once and then decides item by item.
class ConfirmedSids {
 public:
  ConfirmedSids(std::string_view reply, std::string_view text);
  bool Contains(std::string_view sid) const { return sids_.count(std::string(sid)) != 0; }

 private:
  std::unordered_set<std::string> sids_;
};

// True when `reply` holds `sid` followed by `text` as a whole SID: at the start of the reply
// or after a character that is neither a digit nor "-", so a confirmation of 512 or of -12
// does not confirm 12. A SID is made of digits and "-"; any other is never confirmed.
bool ReplyConfirms(std::string_view reply, std::string_view sid, std::string_view text);

// True when the reply of updateorders.php confirms order `order_id` as completed, i.e. holds
// "Order #" + order_id + " status set to completed". The phrase closes the number on both
// sides, so order 12's confirmation confirms neither 1 nor 123. An empty id is never
// confirmed.
bool ReplyConfirmsOrder(std::string_view reply, std::string_view order_id);

}  // namespace quorb
