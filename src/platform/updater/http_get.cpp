#include "http_get.h"

#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <future>
#include <mutex>
#include <thread>

#include "errors.h"
#include "text.h"

namespace plat {

namespace {

using Kind = TransferError::Kind;
using Clock = std::chrono::steady_clock;

struct Transfer {
    std::FILE* file = nullptr;
    long long maxBytes = 0;
    std::atomic<long long> bytes{0};
    std::atomic<bool> stop{false};
    // The first reason that stopped the transfer from our side, if any.
    std::atomic<int> reason{-1};
    int writeErrno = 0;

    void stopFor(Kind k) {
        int none = -1;
        reason.compare_exchange_strong(none, static_cast<int>(k));
        stop = true;
    }
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->maxBytes > 0 && t->bytes + static_cast<long long>(n) > t->maxBytes) {
        t->stopFor(Kind::TooLarge);
        return 0;
    }
    if (std::fwrite(data, 1, n, t->file) != n) {
        t->writeErrno = errno;
        t->stopFor(Kind::WriteFailed);
        return 0;
    }
    t->bytes += static_cast<long long>(n);
    return n;
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stop.load() ? 1 : 0;
}

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool webAddress(const std::string& url) {
    return strncasecmp(url.c_str(), "http://", 7) == 0 ||
           strncasecmp(url.c_str(), "https://", 8) == 0;
}

std::string writeErrorText(int err) {
    return err == ENOSPC || err == EFBIG || err == EDQUOT || err == 0 ? msg::DiskFull
                                                                      : ioErrorText(err);
}

}  // namespace

void httpGet(const std::string& url, const std::string& path, const std::function<bool()>& pump,
             const HttpOptions& o) {
    globalInit();
    Transfer t;
    t.maxBytes = o.maxBodyBytes;
    t.file = std::fopen(path.c_str(), "wb");
    if (!t.file) throw RuntimeError(errno == ENOENT ? msg::PathNotFound : msg::AccessDenied);

    CURL* c = curl_easy_init();
    if (!c) {
        std::fclose(t.file);
        throw TransferError("Impossibile avviare il trasferimento");
    }
    char errbuf[CURL_ERROR_SIZE] = {0};
    std::string contentType = "Content-Type: " + o.contentType;
    curl_slist* headers = curl_slist_append(nullptr, contentType.c_str());
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // A moved download is fetched from its new place, but only from another web address.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, std::clamp(o.maxRedirects, 0L, 5L));
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(c, CURLOPT_USERAGENT, o.userAgent.c_str());
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, nullptr);
    headers = curl_slist_append(headers, ("Accept: " + o.accept).c_str());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, o.connectTimeoutSeconds);
    // Our own watch below stops the transfer on time; curl's limit is only a backstop.
    if (o.totalTimeoutSeconds > 0) curl_easy_setopt(c, CURLOPT_TIMEOUT, o.totalTimeoutSeconds + 5);
    if (o.maxBodyBytes > 0)
        curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBodyBytes));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);

    const auto start = Clock::now();
    auto periodStart = start;
    long long periodBytes = 0;
    auto done = std::async(std::launch::async, [c] { return curl_easy_perform(c); });
    while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        if (pump && !pump()) t.stopFor(Kind::Stopped);
        auto now = Clock::now();
        if (o.totalTimeoutSeconds > 0 && now - start >= std::chrono::seconds(o.totalTimeoutSeconds))
            t.stopFor(Kind::TimedOut);
        if (o.minBytesPerSecond > 0 && o.speedPeriodSeconds > 0 &&
            now - periodStart >= std::chrono::seconds(o.speedPeriodSeconds)) {
            long long b = t.bytes;
            if (b - periodBytes < o.minBytesPerSecond * o.speedPeriodSeconds)
                t.stopFor(Kind::TooSlow);
            periodStart = now;
            periodBytes = b;
        }
    }
    CURLcode rc = done.get();
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    bool timedOut = o.totalTimeoutSeconds > 0 &&
                    Clock::now() - start >= std::chrono::seconds(o.totalTimeoutSeconds);

    curl_easy_cleanup(c);
    curl_slist_free_all(headers);
    if (std::fclose(t.file) != 0 && t.reason < 0 && rc == CURLE_OK) {
        t.writeErrno = errno;
        t.reason = static_cast<int>(Kind::WriteFailed);
    }
    std::string text = errbuf[0] ? errbuf : curl_easy_strerror(rc);
    if (t.reason >= 0) {
        auto k = static_cast<Kind>(t.reason.load());
        throw TransferError(k == Kind::WriteFailed ? writeErrorText(t.writeErrno) : text, k);
    }
    switch (rc) {
        case CURLE_OK:
            break;
        case CURLE_FILESIZE_EXCEEDED:
            throw TransferError(text, Kind::TooLarge);
        case CURLE_TOO_MANY_REDIRECTS:
            throw TransferError(text, Kind::TooManyRedirects);
        case CURLE_UNSUPPORTED_PROTOCOL:
            // The first address was a web address: the refused one came from a redirection.
            throw TransferError(text, webAddress(url) ? Kind::RedirectRefused : Kind::Failed);
        case CURLE_OPERATION_TIMEDOUT:
            throw TransferError(text, timedOut ? Kind::TimedOut : Kind::Failed);
        default:
            throw TransferError(text);
    }
    // What came at the end must be the file itself, not a redirection without an address or
    // any other answer that is not a success.
    if (status < 200 || status > 299) throw TransferError("HTTP " + std::to_string(status));
}

}  // namespace plat
