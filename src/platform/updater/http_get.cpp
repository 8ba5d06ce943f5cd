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

// "name" or "name:port" of an address, without the user, the password or the path.
std::string hostOf(const std::string& address) {
    std::string out;
    CURLU* u = curl_url();
    if (!u) return out;
    if (curl_url_set(u, CURLUPART_URL, address.c_str(), 0) == CURLUE_OK) {
        char* host = nullptr;
        if (curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK && host) out = host;
        curl_free(host);
        char* port = nullptr;
        if (!out.empty() && curl_url_get(u, CURLUPART_PORT, &port, 0) == CURLUE_OK && port)
            out += std::string(":") + port;
        curl_free(port);
    }
    curl_url_cleanup(u);
    return out;
}

Kind kindOf(CURLcode rc, long status, long osErrno, bool timedOut, const std::string& url) {
    switch (rc) {
        case CURLE_UNSUPPORTED_PROTOCOL:
            // From a web address, the refused one came from a redirection; without one, the
            // server answered in a protocol that is not HTTP.
            if (!webAddress(url)) return Kind::BadAddress;
            return status >= 300 && status < 400 ? Kind::RedirectRefused : Kind::NotHttp;
        case CURLE_WEIRD_SERVER_REPLY:
            return Kind::NotHttp;
        case CURLE_URL_MALFORMAT:
            return Kind::BadAddress;
        case CURLE_COULDNT_RESOLVE_HOST:
            return Kind::HostNotFound;
        case CURLE_COULDNT_CONNECT:
            return osErrno == ECONNREFUSED ? Kind::Refused : Kind::Unreachable;
        case CURLE_OPERATION_TIMEDOUT:
            return timedOut ? Kind::TimedOut : Kind::NoAnswer;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            return Kind::SecureFailed;
        case CURLE_HTTP_RETURNED_ERROR:
            return Kind::HttpStatus;
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
        case CURLE_BAD_CONTENT_ENCODING:
            return Kind::Broken;
        case CURLE_FILESIZE_EXCEEDED:
            return Kind::TooLarge;
        case CURLE_TOO_MANY_REDIRECTS:
            return Kind::TooManyRedirects;
        default:
            return Kind::Failed;
    }
}

std::string writeErrorText(int err) {
    return err == ENOSPC || err == EFBIG || err == EDQUOT || err == 0 ? msg::DiskFull
                                                                      : ioErrorText(err);
}

}  // namespace

std::string transferReason(int curlCode) {
    switch (static_cast<CURLcode>(curlCode)) {
        case CURLE_OK:
            return "nessun errore";
        case CURLE_UNSUPPORTED_PROTOCOL:
            return "protocollo non supportato";
        case CURLE_FAILED_INIT:
            return "impossibile avviare il trasferimento";
        case CURLE_URL_MALFORMAT:
            return "indirizzo non valido";
        case CURLE_NOT_BUILT_IN:
            return "funzione non disponibile in questa versione della libreria";
        case CURLE_COULDNT_RESOLVE_PROXY:
            return "il proxy non è stato trovato";
        case CURLE_COULDNT_RESOLVE_HOST:
            return "il server non è stato trovato";
        case CURLE_COULDNT_CONNECT:
            return "impossibile collegarsi al server";
        case CURLE_WEIRD_SERVER_REPLY:
            return "il server ha dato una risposta incomprensibile";
        case CURLE_REMOTE_ACCESS_DENIED:
        case CURLE_LOGIN_DENIED:
        case CURLE_AUTH_ERROR:
            return "il server ha negato l'accesso";
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
        case CURLE_HTTP3:
        case CURLE_QUIC_CONNECT_ERROR:
            return "errore nel protocollo HTTP";
        case CURLE_PARTIAL_FILE:
            return "il file è arrivato solo in parte";
        case CURLE_HTTP_RETURNED_ERROR:
            return "il server ha risposto con un errore";
        case CURLE_WRITE_ERROR:
            return "impossibile scrivere i dati ricevuti";
        case CURLE_UPLOAD_FAILED:
        case CURLE_SEND_ERROR:
        case CURLE_SEND_FAIL_REWIND:
            return "impossibile inviare i dati al server";
        case CURLE_READ_ERROR:
            return "impossibile leggere i dati da inviare";
        case CURLE_OUT_OF_MEMORY:
            return "memoria insufficiente";
        case CURLE_OPERATION_TIMEDOUT:
            return "tempo scaduto";
        case CURLE_RANGE_ERROR:
        case CURLE_BAD_DOWNLOAD_RESUME:
            return "il server non ha mandato la parte di file richiesta";
        case CURLE_ABORTED_BY_CALLBACK:
            return "trasferimento interrotto";
        case CURLE_BAD_FUNCTION_ARGUMENT:
        case CURLE_UNKNOWN_OPTION:
        case CURLE_SETOPT_OPTION_SYNTAX:
        case CURLE_RECURSIVE_API_CALL:
            return "errore interno della libreria di trasferimento";
        case CURLE_INTERFACE_FAILED:
            return "impossibile usare la scheda di rete indicata";
        case CURLE_TOO_MANY_REDIRECTS:
            return "troppi rimandi ad altri indirizzi";
        case CURLE_GOT_NOTHING:
            return "il server non ha mandato nulla";
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
            return "il modulo di cifratura non è disponibile";
        case CURLE_RECV_ERROR:
            return "errore nel ricevere i dati dal server";
        case CURLE_SSL_CONNECT_ERROR:
            return "la connessione sicura non si è potuta stabilire";
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CLIENTCERT:
            return "problema con il certificato di questo computer";
        case CURLE_SSL_CIPHER:
            return "nessun metodo di cifratura comune con il server";
        case CURLE_PEER_FAILED_VERIFICATION:
            return "il certificato del server non è stato riconosciuto valido";
        case CURLE_BAD_CONTENT_ENCODING:
            return "il server ha mandato i dati in una codifica sconosciuta";
        case CURLE_FILESIZE_EXCEEDED:
            return "il file supera la dimensione ammessa";
        case CURLE_USE_SSL_FAILED:
        case CURLE_SSL_SHUTDOWN_FAILED:
            return "errore nella connessione sicura";
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CRL_BADFILE:
            return "impossibile leggere i certificati delle autorità di questo computer";
        case CURLE_SSL_ISSUER_ERROR:
            return "il certificato del server non è stato emesso dall'autorità attesa";
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
            return "la chiave del server non è quella attesa";
        case CURLE_SSL_INVALIDCERTSTATUS:
            return "lo stato del certificato del server non è valido";
        case CURLE_REMOTE_FILE_NOT_FOUND:
            return "il file richiesto non c'è";
        case CURLE_AGAIN:
        case CURLE_NO_CONNECTION_AVAILABLE:
            return "nessuna connessione disponibile";
        case CURLE_PROXY:
            return "errore nel dialogo con il proxy";
        case CURLE_UNRECOVERABLE_POLL:
            return "errore della rete di questo computer";
        default:
            // The codes of protocols other than HTTP, which are never used, and of later
            // versions of the library.
            return "errore " + std::to_string(curlCode) + " della libreria di trasferimento";
    }
}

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
    long osErrno = 0;
    curl_easy_getinfo(c, CURLINFO_OS_ERRNO, &osErrno);
    char* effective = nullptr;
    curl_easy_getinfo(c, CURLINFO_EFFECTIVE_URL, &effective);
    const TransferError::Detail detail{hostOf(effective ? effective : url), status,
                                       static_cast<int>(rc)};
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
        throw TransferError(k == Kind::WriteFailed ? writeErrorText(t.writeErrno) : text, k,
                            detail);
    }
    if (rc == CURLE_OK && status != 200) {
        // What came at the end must be the file itself, not a redirection without an address,
        // an empty or partial answer or anything else that is not the whole file.
        throw TransferError("HTTP " + std::to_string(status), Kind::HttpStatus, detail);
    }
    if (rc != CURLE_OK)
        throw TransferError(text, kindOf(rc, status, osErrno, timedOut, url), detail);
}

}  // namespace plat
