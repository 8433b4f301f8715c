// The checks of the store scripts' replies: whether a reply is whole, and which items and
// orders it confirms. Replies are text from the web server, so the checks take any bytes.
#pragma once

#include <string_view>

namespace quorb {

// A server script writes this as the last thing it does.
inline constexpr std::string_view kEndMarker = "######END######";

// True when the reply holds the end marker anywhere.
bool ReplyComplete(std::string_view reply);

// True when `reply` holds `sid` followed by `text` (such as " imported successfully.") as
// a whole SID: at the start of the reply or after a character that is neither a digit
// nor "-", so a confirmation of 512 or of -12 does not confirm 12.
bool ReplyConfirms(std::string_view reply, std::string_view sid, std::string_view text);

// True when the reply of updateorders.php confirms order `order_id` as completed, i.e. holds
// "Order #" + order_id + " status set to completed". The phrase closes the number on both
// sides, so order 12's confirmation confirms neither 1 nor 123. An empty id is never
// confirmed.
bool ReplyConfirmsOrder(std::string_view reply, std::string_view order_id);

}  // namespace quorb
