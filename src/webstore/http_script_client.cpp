/*
 * Performs GET requests to the store's scripts over libcurl and turns failures into runtime errors
 * whose texts hide the query values, the passwords and the API key. Get does the transfer and
 * records an HTTP error status in the reply instead of throwing, so CallScript can throw on it
 * while StatusOfFolder just returns the status.
 */
#include "webstore/http_script_client.h"

#include <stdexcept>
#include <vector>

#include "formats/text.h"
#include "webstore/connection_profile.h"
#include "webstore/curl_easy.h"

namespace quorb {

namespace {

// The query values of a script path: what an error text must never show.
std::vector<std::string> QueryValues(std::string_view script) {
  std::vector<std::string> values;
  const size_t question = script.find('?');
  if (question == std::string_view::npos) return values;
  for (const std::string& part : Split(script.substr(question + 1), '&')) {
    const size_t equals = part.find('=');
    // Example: "x.php?hash=w&k" gives "w" and "k"; a part without "=" counts whole as a value.
    values.push_back(equals == std::string::npos ? part : part.substr(equals + 1));
  }
  return values;
}

// The start of an error page, on one line.
std::string Excerpt(const std::string& body) {
  std::string text;
  // Only the first 300 bytes are looked at; their non-blank lines are trimmed and joined by single
  // spaces.
  for (const std::string& line : SplitLines(body.substr(0, 300))) {
    if (const std::string part = Trim(line); !part.empty())
      text += (text.empty() ? "" : " ") + part;
  }
  return text;
}

}  // namespace

HttpScriptClient::Reply HttpScriptClient::Get(const std::string& url,
                                              const std::vector<std::string>& secrets) const {
  const auto fail = [&](const std::string& why) {
    return std::runtime_error(
        MaskSecrets("Calling " + MaskQuery(url) + " failed: " + why, secrets));
  };

  CurlEasy handle = NewCurlEasy();
  CURL* curl = handle.get();
  // Starts empty so that CurlErrorText falls back to the code's text when libcurl writes no
  // message.
  char error[CURL_ERROR_SIZE] = "";
  Reply reply;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
  // Keeps libcurl from using signals for its time-outs.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(connect_timeout_.count()));
  // A read time-out, not a limit on the whole call: fail after this long without a byte.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(read_timeout_.count()));
  curl_easy_setopt(curl, CURLOPT_TCP_KEEPALIVE, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendToString);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);

  const CURLcode code = curl_easy_perform(curl);
  curl_off_t connected = 0;
  // A connect time of 0 means no connection was made, so a time-out then is the connect time-out
  // and gets libcurl's own text; after a connection it is the read time-out.
  curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &connected);
  if (code == CURLE_OPERATION_TIMEDOUT && connected > 0) {
    throw fail("the server sent nothing for " + std::to_string(read_timeout_.count()) + " seconds");
  }
  if (code != CURLE_OK) throw fail(CurlErrorText(code, error));
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
  // A status of 400 or more is kept in the reply instead of being thrown, so StatusOfFolder can
  // still return it.
  if (reply.status >= 400) {
    const std::string excerpt = Excerpt(reply.body);
    reply.error = MaskSecrets(
        "HTTP status " + std::to_string(reply.status) + (excerpt.empty() ? "" : ": " + excerpt),
        secrets);
  }
  return reply;
}

std::string HttpScriptClient::CallScript(std::string_view script) const {
  const std::string url = ScriptUrl(settings_, script);
  std::vector<std::string> secrets = QueryValues(script);
  // The passwords and the API key are masked as well, in case any of them appears in the URL or
  // the reply.
  secrets.insert(secrets.end(), {settings_.Password, settings_.devPassword, settings_.APIKey});
  Reply reply = Get(url, secrets);
  if (!reply.error.empty()) {
    throw std::runtime_error(
        MaskSecrets("Calling " + MaskQuery(url) + " failed: " + reply.error, secrets));
  }
  return std::move(reply.body);
}

long HttpScriptClient::StatusOfFolder() const {
  return Get(ScriptUrl(settings_, "/"),
             {settings_.Password, settings_.devPassword, settings_.APIKey})
      .status;
}

}  // namespace quorb
