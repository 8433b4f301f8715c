/*
 * Binds the SFTP file drop and the HTTP script client to the same settings and options.
 */
#include "webstore/curl_web_store.h"

namespace quorb {

CurlWebStore::CurlWebStore(const RunContext& ctx, const Settings& settings, Env& env,
                           WebStoreOptions options)
    : file_drop_(ctx, settings, env, options),
      scripts_(settings, options.connect_timeout, options.script_timeout) {}

}  // namespace quorb
