#pragma once
// One HTTP GET into a file (libcurl). The caller waits for the transfer to end; while it waits,
// `pump` is called about every 50 ms so that the window stays alive.
#include <functional>
#include <string>

#include "errors.h"

namespace plat {

// The transfer itself failed (as opposed to the file it is written into).
class TransferError : public RuntimeError {
  public:
    using RuntimeError::RuntimeError;
};

struct HttpOptions {
    std::string contentType = "text/html";
    std::string accept = "text/html, */*";
    std::string userAgent = "Mozilla/3.0 (compatible; Indy Library)";
    long connectTimeoutSeconds = 30;
    // A transfer slower than one byte a second for this long counts as broken.
    long stallSeconds = 60;
};

// Fetches url (http or https only, no proxy, no redirection) into path, created anew. A failed
// transfer (no connection, refused, an HTTP error status, a broken transfer, the pump asking to
// stop by returning false) throws TransferError with the transfer's error text; a file that
// cannot be created or written throws RuntimeError with the runtime's text. The file is closed
// in every case and left as far as it was written.
void httpGet(const std::string& url, const std::string& path,
             const std::function<bool()>& pump = {}, const HttpOptions& options = {});

}  // namespace plat
