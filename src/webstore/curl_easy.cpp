/*
 * Creates libcurl easy handles after the global initialisation, grows header lists without leaking
 * them, and turns failed transfers and response bodies into strings.
 */
#include "webstore/curl_easy.h"

#include <stdexcept>

#include "formats/text.h"
#include "webstore/curl_global.h"

namespace quorb {

CurlEasy NewCurlEasy() {
  EnsureCurlInitialized();
  CurlEasy curl(curl_easy_init());
  if (!curl) throw std::runtime_error("libcurl could not create a transfer handle");
  return curl;
}

void Append(CurlSlist& list, const std::string& item) {
  curl_slist* grown = curl_slist_append(list.get(), item.c_str());
  if (grown == nullptr) throw std::runtime_error("out of memory");
  (void)list.release();
  list.reset(grown);
}

std::string CurlErrorText(CURLcode code, const char* error_buffer) {
  if (error_buffer != nullptr && *error_buffer != '\0') return Trim(error_buffer);
  return curl_easy_strerror(code);
}

size_t AppendToString(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

}  // namespace quorb
