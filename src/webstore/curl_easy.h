// Small helpers around a libcurl easy handle: ownership, the error text of a failed
// transfer, and the masking of secrets in texts that become error messages.
#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quorb {

struct CurlEasyDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
using CurlEasy = std::unique_ptr<CURL, CurlEasyDeleter>;

struct CurlSlistDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlSlist = std::unique_ptr<curl_slist, CurlSlistDeleter>;

// A new easy handle; throws when libcurl cannot make one.
CurlEasy NewCurlEasy();
// Appends `item`; throws when out of memory.
void Append(CurlSlist& list, const std::string& item);

// The words of libcurl's error buffer, or of the code when the buffer is empty.
std::string CurlErrorText(CURLcode code, const char* error_buffer);

// Collects the response body.
size_t AppendToString(char* data, size_t size, size_t count, void* target);

}  // namespace quorb
