/*
 * Sends one plain-text mail over SMTP with libcurl and returns the outcome as text, empty on
 * success. The recipient list is split and trimmed, a complete message with its headers is built
 * in memory, and curl pulls it through a read callback. SendMail and SendMailTrusting never throw:
 * they catch every exception, prefix "SMTP: " to any failure and mask the password in curl's
 * message. TLS is required whenever a user name is given.
 */
#include "shell/send_mail.h"

#include <curl/curl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "formats/text.h"
#include "shell/curl_global.h"

namespace quorb {

namespace {

// The whole message and how many bytes of it curl has already taken; curl keeps reading until
// ReadPayload returns 0.
struct Payload {
  std::string text;
  size_t sent = 0;
};

size_t ReadPayload(char* buffer, size_t size, size_t count, void* user) {
  auto* payload = static_cast<Payload*>(user);
  // Hands over at most what curl's buffer holds: a 100-byte message read through a 64-byte buffer
  // gives 64, then 36, then 0, which ends the upload.
  const size_t n = std::min(size * count, payload->text.size() - payload->sent);
  std::memcpy(buffer, payload->text.data() + payload->sent, n);
  payload->sent += n;
  return n;
}

std::string MailDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  // %z writes the numeric offset from UTC. In the default C locale, %a and %b give English day and
  // month names.
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S %z", &local);
  return text;
}

std::string MessageId(const std::string& host) {
  // The atomic counter, together with the time and the process id, keeps the ids of mails sent in
  // the same second by this process distinct.
  static std::atomic<unsigned> counter = 0;
  return fmt::format("<{}.{}.{}@{}>", std::time(nullptr), getpid(), counter++,
                     host.empty() ? "localhost" : host);
}

// Lines of the body end in CR LF on the wire, whatever the text used.
std::string WireBody(const std::string& body) {
  std::string wire;
  for (const std::string& line : SplitLines(body)) wire += line + "\r\n";
  return wire;
}

std::string BuildMessage(const std::string& host, const std::string& body,
                         const std::string& subject, const std::vector<std::string>& to,
                         const std::string& sender) {
  std::string to_list;
  // The To header lists the trimmed addresses separated by ", ".
  for (const std::string& address : to) to_list += (to_list.empty() ? "" : ", ") + address;
  // An empty line separates the headers from the body, whose lines already end in CR LF.
  return "Date: " + MailDate() + "\r\n" + "From: " + sender + "\r\n" + "To: " + to_list + "\r\n" +
         "Subject: " + subject + "\r\n" + "Message-ID: " + MessageId(host) + "\r\n" +
         "MIME-Version: 1.0\r\n" + "Content-Type: text/plain; charset=UTF-8\r\n" +
         "Content-Transfer-Encoding: 8bit\r\n" + "X-Priority: 1 (Highest)\r\n" +
         "X-MSMail-Priority: High\r\n" + "Importance: High\r\n" + "\r\n" + WireBody(body);
}

struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct SlistDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

std::string Send(const std::string& host, const std::string& user, const std::string& password,
                 const std::string& body, const std::string& subject, const std::string& recipients,
                 const std::string& sender, int port, const std::string& trusted_certificates) {
  EnsureCurlInitialized();
  // CurlDeleter frees the handle on every return path, including the early ones below.
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) return "could not create the mail client";

  std::vector<std::string> to;
  for (const std::string& address : Split(recipients, ',')) {
    // Empty entries, such as the one a trailing comma leaves, are skipped.
    if (std::string a = Trim(address); !a.empty()) to.push_back(a);
  }
  std::unique_ptr<curl_slist, SlistDeleter> rcpt;
  for (const std::string& address : to) {
    // curl_slist_append returns the new head, or null and leaves the old list whole. The new head
    // already links the old nodes, so the old pointer is released rather than reset: resetting it
    // would free nodes that are still in use.
    curl_slist* grown = curl_slist_append(rcpt.get(), ("<" + address + ">").c_str());
    if (grown == nullptr) return "out of memory";
    (void)rcpt.release();
    rcpt.reset(grown);
  }

  Payload payload{BuildMessage(host, body, subject, to, sender)};
  // curl writes its detailed message here on failure; starting empty shows whether it wrote
  // anything.
  char error[CURL_ERROR_SIZE] = "";
  CURL* c = curl.get();
  // The URL path is the name the client greets with (EHLO): the SMTP host's name. Port 465
  // speaks TLS from the first byte; the others upgrade with STARTTLS.
  const std::string url =
      fmt::format("{}://{}:{}/{}", port == kImplicitTlsPort ? "smtps" : "smtp", host, port, host);
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
  // Without NOSIGNAL, curl may use signals to enforce its timeouts, which is unsafe in a program
  // with several threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  // Thirty seconds to connect and 120 seconds for the whole exchange, so a hung server cannot
  // block the run indefinitely.
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, 120L);
  // A password goes over TLS only: with a login, a server (or anyone in between) that offers
  // no STARTTLS ends the exchange before the login. Without one, TLS is taken when offered.
  curl_easy_setopt(c, CURLOPT_USE_SSL,
                   static_cast<long>(user.empty() ? CURLUSESSL_TRY : CURLUSESSL_ALL));
  if (!trusted_certificates.empty()) {
    curl_easy_setopt(c, CURLOPT_CAINFO, trusted_certificates.c_str());
  }
  if (!user.empty()) {
    curl_easy_setopt(c, CURLOPT_USERNAME, user.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.c_str());
    // Forces the LOGIN mechanism rather than letting curl choose among those the server offers.
    curl_easy_setopt(c, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
  }
  // The envelope sender, in angle brackets like each recipient in rcpt.
  curl_easy_setopt(c, CURLOPT_MAIL_FROM, ("<" + sender + ">").c_str());
  curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());
  curl_easy_setopt(c, CURLOPT_READFUNCTION, ReadPayload);
  curl_easy_setopt(c, CURLOPT_READDATA, &payload);
  // Upload mode makes curl send the payload as the message body after RCPT.
  curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);

  const CURLcode code = curl_easy_perform(c);
  if (code == CURLE_OK) return "";
  if (code == CURLE_USE_SSL_FAILED) {
    return "the server offers no TLS (STARTTLS); the password was not sent";
  }
  // Prefers curl's detailed buffer text and falls back to the generic text for the code.
  return *error != '\0' ? std::string(error) : std::string(curl_easy_strerror(code));
}

}  // namespace

std::string SendMail(const std::string& host, const std::string& user, const std::string& password,
                     const std::string& body, const std::string& subject,
                     const std::string& recipients, const std::string& sender, int port) {
  // With no certificate file given, CURLOPT_CAINFO is never set and curl uses its default trust
  // store.
  return SendMailTrusting("", host, user, password, body, subject, recipients, sender, port);
}

std::string SendMailTrusting(const std::string& trusted_certificates, const std::string& host,
                             const std::string& user, const std::string& password,
                             const std::string& body, const std::string& subject,
                             const std::string& recipients, const std::string& sender, int port) {
  try {
    const std::string error =
        Send(host, user, password, body, subject, recipients, sender, port, trusted_certificates);
    if (error.empty()) return "";
    // curl's message may echo what was sent, so the password is replaced by "****" before the text
    // leaves this function.
    return "SMTP: " + ReplaceAll(error, password.empty() ? std::string_view() : password, "****");
  } catch (const std::exception& e) {
    // Exceptions from Send, such as failed allocations, become text too, so callers only ever
    // check for an empty string.
    return std::string("SMTP: ") + e.what();
  } catch (...) {
    return "SMTP: unknown error";
  }
}

}  // namespace quorb
