#include "http_get.h"

#include <curl/curl.h>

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

struct Transfer {
    std::FILE* file = nullptr;
    std::atomic<bool> stop{false};
    bool writeFailed = false;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (std::fwrite(data, 1, n, t->file) != n) {
        t->writeFailed = true;
        return 0;
    }
    return n;
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stop.load() ? 1 : 0;
}

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

void httpGet(const std::string& url, const std::string& path, const std::function<bool()>& pump,
             const HttpOptions& o) {
    globalInit();
    Transfer t;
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
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(c, CURLOPT_USERAGENT, o.userAgent.c_str());
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, nullptr);
    headers = curl_slist_append(headers, ("Accept: " + o.accept).c_str());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, o.connectTimeoutSeconds);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, o.stallSeconds);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);

    auto done = std::async(std::launch::async, [c] { return curl_easy_perform(c); });
    while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
        if (pump && !pump()) t.stop = true;
    CURLcode rc = done.get();

    curl_easy_cleanup(c);
    curl_slist_free_all(headers);
    bool closeFailed = std::fclose(t.file) != 0;
    if (t.writeFailed) throw RuntimeError(msg::DiskFull);
    if (rc != CURLE_OK) throw TransferError(errbuf[0] ? errbuf : curl_easy_strerror(rc));
    if (closeFailed) throw RuntimeError(msg::DiskFull);
}

}  // namespace plat
