#pragma once
// One HTTP GET into a file (libcurl). The caller waits for the transfer to end; while it waits,
// `pump` is called about every 50 ms so that the window stays alive.
#include <functional>
#include <string>

#include "errors.h"

namespace plat {

// The transfer itself failed (as opposed to the file it is created as). The kind tells a broken
// connection from a limit that stopped it.
class TransferError : public RuntimeError {
  public:
    enum class Kind {
        Failed,            // no connection, refused, an HTTP error status, a broken transfer
        WriteFailed,       // the body could not be written (a full disk)
        TimedOut,          // the whole transfer took longer than its limit
        TooSlow,           // slower than the minimum speed for a whole measuring period
        TooLarge,          // the body is larger than its limit
        RedirectRefused,   // sent on to an address that is neither http nor https
        TooManyRedirects,  // sent on more often than allowed
        Stopped,           // the pump asked to stop
    };
    explicit TransferError(const std::string& text, Kind kind = Kind::Failed)
        : RuntimeError(text), kind_(kind) {}
    Kind kind() const { return kind_; }

  private:
    Kind kind_;
};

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
// to http or https addresses only. A failed transfer (see TransferError::Kind) throws
// TransferError with the transfer's error text; a file that cannot be created throws
// RuntimeError with the runtime's text. The file is closed in every case and left as far as it
// was written.
void httpGet(const std::string& url, const std::string& path,
             const std::function<bool()>& pump = {}, const HttpOptions& options = {});

}  // namespace plat
