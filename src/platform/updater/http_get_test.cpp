#include "http_get.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "errors.h"
#include "fixtures.h"
#include "test_http_server.h"

namespace fs = std::filesystem;
using testkit::TestHttpServer;

namespace {

std::string tempFile(const std::string& name) {
    return (fs::temp_directory_path() / (std::to_string(::getpid()) + "_" + name)).string();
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

TEST(HttpGet, FailuresThrow) {
    std::string path = tempFile("bad.zip");
    {
        TestHttpServer server("x", TestHttpServer::Mode::NotFound);
        EXPECT_THROW(plat::httpGet(server.url("a.zip"), path), plat::TransferError);
    }
    {
        TestHttpServer server(std::string(50000, 'y'), TestHttpServer::Mode::Broken);
        EXPECT_THROW(plat::httpGet(server.url("a.zip"), path), plat::TransferError);
    }
    EXPECT_THROW(
        plat::httpGet("http://127.0.0.1:" + std::to_string(TestHttpServer::closedPort()) + "/a.zip",
                      path),
        plat::TransferError);
    // Only web addresses are fetched.
    EXPECT_THROW(plat::httpGet("file:///etc/hostname", path), plat::TransferError);
    EXPECT_EQ(testkit::readFile(path), "");
    fs::remove(path);
    // A file that cannot be created is no transfer failure.
    TestHttpServer server("x");
    try {
        plat::httpGet(server.url("a.zip"), tempFile("none/a.zip"));
        FAIL();
    } catch (const plat::TransferError&) {
        FAIL();
    } catch (const plat::RuntimeError& e) {
        EXPECT_STREQ(e.what(), "Path not found");
    }
}

}  // namespace
