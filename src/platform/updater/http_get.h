#pragma once
// One HTTP GET into a file (libcurl). The caller waits for the transfer to end; while it waits,
// `pump` is called about every 50 ms so that the window stays alive.
#include <functional>
#include <string>
#include <utility>

#include "errors.h"

namespace plat {

// Where and how a transfer failed, as far as known.
struct TransferDetail {
    std::string host;  // "name" or "name:port" of the address that failed; no user or path
    long status = 0;   // the HTTP status of the last answer, 0 when none came
    int curlCode = 0;  // libcurl's result code, 0 when the transfer itself ended well
};

// The transfer itself failed (as opposed to the file it is created as). The kind says what
// went wrong, so that the caller can tell the user why in words of its own; the text is
// libcurl's, for no box: transferReason gives its cause in Italian.
class TransferError : public RuntimeError {
  public:
    enum class Kind {
        Failed,            // any other failure of the transfer (see curlCode)
        BadAddress,        // not an http or https address, or not a valid one
        HostNotFound,      // the server's name does not resolve
        Refused,           // the server's machine refused the connection (nothing listens)
        Unreachable,       // no route to the server's machine
        NoAnswer,          // the connection did not open in time
        SecureFailed,      // the https connection could not be set up or verified
        HttpStatus,        // the server answered with a status other than 200 (see status)
        NotHttp,           // the server answered, but not in HTTP
        Broken,            // the connection broke before the whole file came
        WriteFailed,       // the body could not be written (a full disk)
        TimedOut,          // the whole transfer took longer than its limit
        TooSlow,           // slower than the minimum speed for a whole measuring period
        TooLarge,          // the body is larger than its limit
        RedirectRefused,   // sent on to an address that is neither http nor https
        TooManyRedirects,  // sent on more often than allowed
        Stopped,           // the pump asked to stop
    };
    using Detail = TransferDetail;
    explicit TransferError(const std::string& text, Kind kind = Kind::Failed, Detail detail = {})
        : RuntimeError(text), kind_(kind), detail_(std::move(detail)) {}
    Kind kind() const { return kind_; }
    const std::string& host() const { return detail_.host; }
    long status() const { return detail_.status; }
    int curlCode() const { return detail_.curlCode; }

  private:
    Kind kind_;
    Detail detail_;
};

// The cause of a libcurl result code in Italian, as the messages give it.
std::string transferReason(int curlCode);

struct HttpOptions {
    std::string contentType = "text/html";
    std::string accept = "text/html, */*";
    std::string userAgent = "Mozilla/3.0 (compatible; Indy Library)";
    long connectTimeoutSeconds = 30;
    // The whole transfer, from the first connection to the last byte.
    long totalTimeoutSeconds = 600;
    // A transfer that brings fewer than minBytesPerSecond on average over speedPeriodSeconds
    // counts as broken.
    long minBytesPerSecond = 512;
    long speedPeriodSeconds = 30;
    long long maxBodyBytes = 256LL * 1024 * 1024;
    // Redirections followed, never more than five.
    long maxRedirects = 5;
};

// Fetches url (http or https only, no proxy) into path, created anew, following redirections
// to http or https addresses only. Only an answer of status 200 is the file. A failed transfer
// (see TransferError::Kind) throws TransferError with the transfer's error text; a file that cannot
// be created throws RuntimeError with the runtime's text. The file is closed in every case and left
// as far as it was written.
void httpGet(const std::string& url, const std::string& path,
             const std::function<bool()>& pump = {}, const HttpOptions& options = {});

}  // namespace plat
