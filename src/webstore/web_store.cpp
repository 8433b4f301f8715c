/*
 * Defines ReplyComplete: a reply is whole when it contains kEndMarker anywhere.
 */
#include "webstore/web_store.h"

namespace quorb {

bool ReplyComplete(std::string_view reply) {
  return reply.find(kEndMarker) != std::string_view::npos;
}

}  // namespace quorb
