#include "http_get.h"

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <utility>

#include "cartella_temporanea.h"
#include "errors.h"
#include "fixtures.h"
#include "test_http_server.h"

namespace fs = std::filesystem;
using testkit::TestHttpServer;

namespace {

// The files of these tests, in one folder removed when the tests end.
std::string tempFile(const std::string& name) {
    static testsupport::CartellaTemporanea cartella("http_get");
    return cartella.file(name);
}

TEST(HttpGet, FetchesTheBodyIntoTheFileWithTheClientHeaders) {
    std::string body(100000, '\0');
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 31);
    TestHttpServer server(body);
    std::string path = tempFile("ok.zip");
    int pumps = 0;
    plat::httpGet(server.url("estratti.zip"), path, [&] {
        ++pumps;
        return true;
    });
    EXPECT_EQ(testkit::readFile(path), body);
    auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].rfind("GET /estratti.zip HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(reqs[0].find("User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"),
              std::string::npos);
    EXPECT_NE(reqs[0].find("Accept: text/html, */*\r\n"), std::string::npos);
    EXPECT_NE(reqs[0].find("Content-Type: text/html\r\n"), std::string::npos);
    fs::remove(path);
}

using Kind = plat::TransferError::Kind;
using Mode = TestHttpServer::Mode;

Kind kindOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const plat::TransferError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "no TransferError";
    return Kind::Failed;
}

// Each failure says what went wrong and where, so that the caller can tell the user why.
TEST(HttpGet, FailuresSayWhatWentWrongAndWhere) {
    std::string path = tempFile("bad.zip");
    const int closed = TestHttpServer::closedPort();
    struct Case {
        const char* name;
        Mode mode;
        std::string body;
        std::string url;  // empty: the server's own address
        Kind kind;
        long status;
        int curlCode;
    } cases[] = {
        {"404", Mode::NotFound, "", "", Kind::HttpStatus, 404, 22},
        {"503", Mode::Status, "503 Service Unavailable", "", Kind::HttpStatus, 503, 22},
        // A success that is not the file: an empty answer, a redirection without an address.
        {"204", Mode::Status, "204 No Content", "", Kind::HttpStatus, 204, 0},
        {"302", Mode::Status, "302 Found", "", Kind::HttpStatus, 302, 0},
        {"broken", Mode::Broken, std::string(50000, 'y'), "", Kind::Broken, 200, 18},
        // An answer that is not HTTP.
        {"garbage", Mode::Status, "abc", "", Kind::NotHttp, 0, 1},
        {"refused", Mode::Ok, "x", "http://127.0.0.1:" + std::to_string(closed) + "/a.zip",
         Kind::Refused, 0, 7},
        {"no host", Mode::Ok, "x", "http://aggiornamento.invalid/a.zip", Kind::HostNotFound, 0, 6},
        // An https address of a plain HTTP server, which waits for a request it can read and
        // never answers the secure connection's greeting.
        {"no answer", Mode::Ok, "x", "", Kind::NoAnswer, 0, 28},
        // Only web addresses are fetched.
        {"file", Mode::Ok, "x", "file:///etc/hostname", Kind::BadAddress, 0, 1},
        {"malformed", Mode::Ok, "x", "http://[::1/a.zip", Kind::BadAddress, 0, 3},
    };
    for (const auto& c : cases) {
        TestHttpServer server(c.body, c.mode);
        std::string url = c.url.empty() ? server.url("a.zip") : c.url;
        if (c.kind == Kind::NoAnswer) url.replace(0, 4, "https");
        plat::HttpOptions o;
        o.connectTimeoutSeconds = 2;
        try {
            plat::httpGet(url, path, {}, o);
            ADD_FAILURE() << c.name;
        } catch (const plat::TransferError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.name << ": " << e.what();
            EXPECT_EQ(e.status(), c.status) << c.name;
            EXPECT_EQ(e.curlCode(), c.curlCode) << c.name;
            std::string host = c.url.empty() ? "127.0.0.1:" + std::to_string(server.port())
                               : c.kind == Kind::Refused ? "127.0.0.1:" + std::to_string(closed)
                               : c.kind == Kind::HostNotFound ? "aggiornamento.invalid"
                                                              : "";
            EXPECT_EQ(e.host(), host) << c.name;
        }
        if (c.kind != Kind::Broken) {
            EXPECT_EQ(testkit::readFile(path), "") << c.name;
        }
    }
    // The host is named without the user and password an address may carry.
    TestHttpServer server("x", Mode::NotFound);
    try {
        plat::httpGet("http://utente:segreta@127.0.0.1:" + std::to_string(server.port()) + "/a.zip",
                      path);
        FAIL();
    } catch (const plat::TransferError& e) {
        EXPECT_EQ(e.host(), "127.0.0.1:" + std::to_string(server.port()));
    }
    fs::remove(path);
    // A file that cannot be created is no transfer failure.
    try {
        plat::httpGet(server.url("a.zip"), tempFile("none/a.zip"));
        FAIL();
    } catch (const plat::TransferError&) {
        FAIL();
    } catch (const plat::RuntimeError& e) {
        EXPECT_STREQ(e.what(), "Path not found");
    }
}

TEST(HttpGet, RedirectionsAreFollowedToWebAddressesOnly) {
    std::string body(5000, 'z');
    // A second loopback address, as another host would be.
    TestHttpServer target(body, Mode::Ok, 0, "127.0.0.2");
    TestHttpServer moved(target.url("nuovo/estratti.zip"), Mode::Redirect);
    std::string path = tempFile("moved.zip");
    plat::httpGet(moved.url("estratti.zip"), path);
    EXPECT_EQ(testkit::readFile(path), body);
    ASSERT_EQ(target.requests().size(), 1u);
    EXPECT_EQ(target.requests()[0].rfind("GET /nuovo/estratti.zip HTTP/1.1\r\n", 0), 0u);

    struct Case {
        const char* name;
        std::string location;
        Kind kind;
    } cases[] = {{"ftp", "ftp://127.0.0.1:" + std::to_string(target.port()) + "/e.zip",
                  Kind::RedirectRefused},
                 {"file", "file:///etc/hostname", Kind::RedirectRefused},
                 // A server that sends every request back to itself.
                 {"loop", "/again", Kind::TooManyRedirects}};
    for (const auto& c : cases) {
        TestHttpServer server(c.location, Mode::Redirect);
        EXPECT_EQ(kindOf([&] { plat::httpGet(server.url("e.zip"), path); }), c.kind) << c.name;
        // Nothing of a redirection's own answer is kept.
        EXPECT_EQ(testkit::readFile(path), "") << c.name;
        if (c.kind == Kind::TooManyRedirects) {
            EXPECT_EQ(server.requests().size(), 6u);  // the first and five redirections
        }
    }
    fs::remove(path);
}

TEST(HttpGet, LimitsOnTimeSpeedAndSizeStopTheTransfer) {
    std::string body(100000, 'b');
    auto opts = [](long total, long minSpeed, long long maxBytes) {
        plat::HttpOptions o;
        o.totalTimeoutSeconds = total;
        o.minBytesPerSecond = minSpeed;
        o.speedPeriodSeconds = 1;
        o.maxBodyBytes = maxBytes;
        return o;
    };
    struct Case {
        const char* name;
        Mode mode;
        int delayMs;
        plat::HttpOptions options;
        Kind kind;
    } cases[] = {
        // Two bytes a second: far below the minimum speed.
        {"trickle", Mode::Trickle, 0, opts(0, 100, 0), Kind::TooSlow},
        // A server that takes its time: the whole transfer has a limit.
        {"late", Mode::Ok, 4000, opts(1, 0, 0), Kind::TimedOut},
        // Too large, known from the header or found while the body arrives.
        {"announced", Mode::Ok, 0, opts(0, 0, 1000), Kind::TooLarge},
        {"unannounced", Mode::NoLength, 0, opts(0, 0, 1000), Kind::TooLarge},
    };
    std::string path = tempFile("limit.zip");
    for (const auto& c : cases) {
        TestHttpServer server(body, c.mode, c.delayMs);
        EXPECT_EQ(kindOf([&] { plat::httpGet(server.url("e.zip"), path, {}, c.options); }), c.kind)
            << c.name;
        EXPECT_LE(testkit::readFile(path).size(), 1000u) << c.name;
    }
    // The limits leave an ordinary transfer alone.
    TestHttpServer server(body, Mode::NoLength);
    plat::httpGet(server.url("e.zip"), path, {}, opts(30, 100, 100000));
    EXPECT_EQ(testkit::readFile(path), body);
    fs::remove(path);
}

TEST(HttpGet, ABodyThatCannotBeWrittenIsAFailedTransfer) {
    TestHttpServer server(std::string(100000, 'w'));
    // A full disk.
    try {
        plat::httpGet(server.url("e.zip"), "/dev/full");
        FAIL();
    } catch (const plat::TransferError& e) {
        EXPECT_EQ(e.kind(), Kind::WriteFailed);
        EXPECT_STREQ(e.what(), "Disk full");
    }
    // A file that may not grow beyond 10,000 bytes.
    std::string path = tempFile("full.zip");
    auto old = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 10000;
    ::setrlimit(RLIMIT_FSIZE, &small);
    Kind k = kindOf([&] { plat::httpGet(server.url("e.zip"), path); });
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old);
    EXPECT_EQ(k, Kind::WriteFailed);
    EXPECT_LE(testkit::readFile(path).size(), 10000u);
    fs::remove(path);
}

}  // namespace

// The causes that the boxes give for libcurl's codes: Italian for every code, never libcurl's
// English.
TEST(HttpGet, EveryTransferFailureHasAnItalianReason) {
    const std::pair<CURLcode, const char*> named[] = {
        {CURLE_PEER_FAILED_VERIFICATION,
         "il certificato del server non è stato riconosciuto valido"},
        {CURLE_SSL_CONNECT_ERROR, "la connessione sicura non si è potuta stabilire"},
        {CURLE_WRITE_ERROR, "impossibile scrivere i dati ricevuti"},
        {CURLE_OUT_OF_MEMORY, "memoria insufficiente"},
        {CURLE_FTP_WEIRD_PASV_REPLY, "errore 13 della libreria di trasferimento"},
    };
    for (const auto& [code, reason] : named) EXPECT_EQ(plat::transferReason(code), reason) << code;
    for (int code = CURLE_OK; code <= CURL_LAST; ++code) {
        const std::string reason = plat::transferReason(code);
        EXPECT_FALSE(reason.empty()) << code;
        EXPECT_NE(reason, curl_easy_strerror(static_cast<CURLcode>(code))) << code;
    }
}
