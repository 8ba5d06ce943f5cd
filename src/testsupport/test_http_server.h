#pragma once
// A tiny HTTP server for tests: one thread, a socket on a loopback address only (127.0.0.1
// unless told), one canned answer for every request, stopped and joined by the destructor.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testkit {

class TestHttpServer {
  public:
    enum class Mode {
        Ok,
        NotFound,
        Broken,    // promises more than it sends, then hangs up
        NoLength,  // the body without a Content-Length, ended by closing
        Trickle,   // the body two bytes a second
        Redirect,  // 302 Found, with the body as the Location address
        Status,    // the body is the status line's code and phrase ("503 Service Unavailable")
    };
    // delayMs: how long the server waits before it answers; host: the loopback address to use.
    explicit TestHttpServer(std::string body, Mode mode = Mode::Ok, int delayMs = 0,
                            std::string host = "127.0.0.1");
    ~TestHttpServer();

    int port() const { return port_; }
    std::string url(const std::string& path) const;
    // Request lines and headers received so far.
    std::vector<std::string> requests() const;

    // A port on 127.0.0.1 on which nothing listens.
    static int closedPort();

  private:
    void serve();
    void answer(int fd);

    std::string body_;
    Mode mode_;
    std::string host_;
    int delayMs_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

}  // namespace testkit
