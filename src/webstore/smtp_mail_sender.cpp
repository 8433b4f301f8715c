#include "webstore/smtp_mail_sender.h"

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
#include "webstore/curl_global.h"

namespace quorb {

namespace {

struct Payload {
  std::string text;
  size_t sent = 0;
};

size_t ReadPayload(char* buffer, size_t size, size_t count, void* user) {
  auto* payload = static_cast<Payload*>(user);
  const size_t n = std::min(size * count, payload->text.size() - payload->sent);
  std::memcpy(buffer, payload->text.data() + payload->sent, n);
  payload->sent += n;
  return n;
}

// The time of `now` in the local time zone, as mail headers write it
// ("Fri, 15 Mar 2024 14:05:09 +0100"), and the same instant in seconds since the epoch.
struct MailTime {
  std::string text;
  std::time_t epoch = 0;
};

MailTime MailTimeOf(const LocalTime& now) {
  std::tm local = LocalTm(now);
  // Fills in the weekday and the zone's offset for that time.
  const std::time_t epoch = std::mktime(&local);
  char text[64];
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S %z", &local);
  return {text, epoch};
}

std::string MessageId(std::time_t epoch, const std::string& host) {
  static std::atomic<unsigned> counter = 0;
  return fmt::format("<{}.{}.{}@{}>", epoch, getpid(), counter++,
                     host.empty() ? "localhost" : host);
}

// Lines of the body end in CR LF on the wire, whatever the text used.
std::string WireBody(std::string_view body) {
  std::string wire;
  for (const std::string& line : SplitLines(body)) wire += line + "\r\n";
  return wire;
}

std::string BuildMessage(const MailSettings& mail, const MailTime& time, std::string_view body,
                         std::string_view subject, const std::vector<std::string>& to) {
  std::string to_list;
  for (const std::string& address : to) to_list += (to_list.empty() ? "" : ", ") + address;
  return "Date: " + time.text + "\r\n" + "From: " + mail.sender + "\r\n" + "To: " + to_list +
         "\r\n" + "Subject: " + std::string(subject) + "\r\n" +
         "Message-ID: " + MessageId(time.epoch, mail.host) + "\r\n" + "MIME-Version: 1.0\r\n" +
         "Content-Type: text/plain; charset=UTF-8\r\n" + "Content-Transfer-Encoding: 8bit\r\n" +
         "X-Priority: 1 (Highest)\r\n" + "X-MSMail-Priority: High\r\n" + "Importance: High\r\n" +
         "\r\n" + WireBody(body);
}

struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct SlistDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Sets up a connection that greets, upgrades to TLS and logs in as `mail` says.
void SetUpConnection(CURL* c, const MailSettings& mail, char* error,
                     const std::string& trusted_certificates) {
  // The URL path is the name the client greets with (EHLO): the SMTP host's name. Port 465
  // speaks TLS from the first byte; the others upgrade with STARTTLS.
  const std::string url =
      fmt::format("{}://{}:{}/{}", mail.port == kImplicitTlsPort ? "smtps" : "smtp", mail.host,
                  mail.port, mail.host);
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, 120L);
  // A password goes over TLS only: with a login, a server (or anyone in between) that offers
  // no STARTTLS ends the exchange before the login. Without one, TLS is taken when offered.
  curl_easy_setopt(c, CURLOPT_USE_SSL,
                   static_cast<long>(mail.user.empty() ? CURLUSESSL_TRY : CURLUSESSL_ALL));
  if (!trusted_certificates.empty()) {
    curl_easy_setopt(c, CURLOPT_CAINFO, trusted_certificates.c_str());
  }
  if (!mail.user.empty()) {
    curl_easy_setopt(c, CURLOPT_USERNAME, mail.user.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, mail.password.c_str());
    curl_easy_setopt(c, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
  }
}

std::string ErrorOf(CURLcode code, const char* error) {
  if (code == CURLE_OK) return "";
  if (code == CURLE_USE_SSL_FAILED) {
    return "the server offers no TLS (STARTTLS); the password was not sent";
  }
  return *error != '\0' ? std::string(error) : std::string(curl_easy_strerror(code));
}

std::string Exchange(const MailSettings& mail, const MailTime& time, std::string_view subject,
                     std::string_view body, const std::string& trusted_certificates) {
  EnsureCurlInitialized();
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) return "could not create the mail client";

  std::vector<std::string> to;
  for (const std::string& address : Split(mail.recipients, ',')) {
    if (std::string a = Trim(address); !a.empty()) to.push_back(a);
  }
  std::unique_ptr<curl_slist, SlistDeleter> rcpt;
  for (const std::string& address : to) {
    curl_slist* grown = curl_slist_append(rcpt.get(), ("<" + address + ">").c_str());
    if (grown == nullptr) return "out of memory";
    (void)rcpt.release();
    rcpt.reset(grown);
  }

  Payload payload{BuildMessage(mail, time, body, subject, to)};
  char error[CURL_ERROR_SIZE] = "";
  CURL* c = curl.get();
  SetUpConnection(c, mail, error, trusted_certificates);
  curl_easy_setopt(c, CURLOPT_MAIL_FROM, ("<" + mail.sender + ">").c_str());
  curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());
  curl_easy_setopt(c, CURLOPT_READFUNCTION, ReadPayload);
  curl_easy_setopt(c, CURLOPT_READDATA, &payload);
  curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
  return ErrorOf(curl_easy_perform(c), error);
}

size_t Discard(char*, size_t size, size_t count, void*) {
  return size * count;
}

// Greets, upgrades, logs in and says NOOP: no message is sent.
std::string Greet(const MailSettings& mail, const std::string& trusted_certificates) {
  EnsureCurlInitialized();
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) return "could not create the mail client";
  char error[CURL_ERROR_SIZE] = "";
  CURL* c = curl.get();
  SetUpConnection(c, mail, error, trusted_certificates);
  curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, "NOOP");
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Discard);
  return ErrorOf(curl_easy_perform(c), error);
}

}  // namespace

std::string SmtpMailSender::Guarded(const MailSettings& mail,
                                    const std::function<std::string()>& exchange) {
  try {
    const std::string error = exchange();
    if (error.empty()) return "";
    return "SMTP: " +
           ReplaceAll(error, mail.password.empty() ? std::string_view() : mail.password, "****");
  } catch (const std::exception& e) {
    return std::string("SMTP: ") + e.what();
  } catch (...) {
    return "SMTP: unknown error";
  }
}

std::string SmtpMailSender::Send(const MailSettings& mail, std::string_view subject,
                                 std::string_view body) {
  return Guarded(mail, [&] {
    return Exchange(mail, MailTimeOf(env_.Now()), subject, body, trusted_certificates_.string());
  });
}

std::string SmtpMailSender::CheckLogin(const MailSettings& mail) {
  return Guarded(mail, [&] { return Greet(mail, trusted_certificates_.string()); });
}

}  // namespace quorb
