/*
 * Serves canned HTTP answers on a loopback socket for tests. The constructor binds a kernel-chosen
 * port, starts listening and launches a thread running serve, which polls the listening socket
 * every 50 ms so it can notice stop_, and handles accepted connections one at a time through
 * answer. answer reads the request head, records it under mutex_ for requests(), waits the
 * configured delay and writes the response chosen by the mode. The destructor sets stop_ and joins
 * the thread before closing the socket.
 */
#include "test_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace testkit {

namespace {

// Rejects any address whose top octet is not 127; port 0 lets the kernel pick a free port, which
// getsockname then reads back into port.
int bindLoopback(int& port, const std::string& host = "127.0.0.1") {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    if (::inet_pton(AF_INET, host.c_str(), &a.sin_addr) != 1 ||
        (ntohl(a.sin_addr.s_addr) >> 24) != 127)
        throw std::runtime_error("not a loopback address: " + host);
    a.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
        throw std::runtime_error("bind failed");
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    return fd;
}

// Loops because send may write only part of the data; MSG_NOSIGNAL keeps a closed peer from
// raising SIGPIPE, and an error or zero-byte send returns false.
bool sendAll(int fd, const std::string& s) {
    std::size_t off = 0;
    while (off < s.size()) {
        ssize_t n = ::send(fd, s.data() + off, s.size() - off, MSG_NOSIGNAL);
        if (n <= 0) return false;
        off += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

TestHttpServer::TestHttpServer(std::string body, Mode mode, int delayMs, std::string host)
    : body_(std::move(body)), mode_(mode), host_(std::move(host)), delayMs_(delayMs) {
    listen_ = bindLoopback(port_, host_);
    if (::listen(listen_, 8) != 0) throw std::runtime_error("listen failed");
    // The thread starts last, after listen succeeds, so serve only ever polls a listening socket
    // with all members set.
    thread_ = std::thread([this] { serve(); });
}

TestHttpServer::~TestHttpServer() {
    // serve and answer check stop_ between short waits, so the join returns within tens of
    // milliseconds.
    stop_ = true;
    thread_.join();
    ::close(listen_);
}

std::string TestHttpServer::url(const std::string& path) const {
    return "http://" + host_ + ":" + std::to_string(port_) + "/" + path;
}

std::vector<std::string> TestHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

// The port is bound and then closed again, so a connection to it is refused.
int TestHttpServer::closedPort() {
    int port = 0;
    int fd = bindLoopback(port);
    ::close(fd);
    return port;
}

void TestHttpServer::serve() {
    while (!stop_) {
        pollfd p{listen_, POLLIN, 0};
        // A timeout or error just loops back to check stop_ again.
        if (::poll(&p, 1, 50) <= 0) continue;
        int fd = ::accept(listen_, nullptr, nullptr);
        if (fd < 0) continue;
        // Connections are answered in turn, so a delayed or trickling answer holds back the next
        // accept.
        answer(fd);
        ::close(fd);
    }
}

void TestHttpServer::answer(int fd) {
    std::string req;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Reading stops at the blank line ending the headers, at 64 KiB, after 5 seconds or on stop;
    // any request body is not read.
    while (req.find("\r\n\r\n") == std::string::npos && req.size() < 65536 &&
           std::chrono::steady_clock::now() < until && !stop_) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        char buf[4096];
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        req.append(buf, static_cast<std::size_t>(n));
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The text is recorded even when incomplete, such as after a timeout.
        requests_.push_back(req);
    }
    // The delay is slept in 10 ms steps so a stopping server is not held up by it.
    for (int waited = 0; waited < delayMs_ && !stop_; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    switch (mode_) {
        case Mode::Ok:
            sendAll(fd, "HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\nContent-Length: " +
                            std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_);
            break;
        case Mode::NotFound: {
            std::string page = "<html><body>Not found</body></html>";
            sendAll(fd, "HTTP/1.1 404 Not Found\r\nContent-Type: text/html\r\nContent-Length: " +
                            std::to_string(page.size()) + "\r\nConnection: close\r\n\r\n" + page);
            break;
        }
        case Mode::Broken:
            // Content-Length promises 1000 bytes beyond the body, yet only the first half is sent:
            // a 100-byte body is announced as 1100 and 50 bytes arrive.
            sendAll(fd, "HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\nContent-Length: " +
                            std::to_string(body_.size() + 1000) + "\r\nConnection: close\r\n\r\n" +
                            body_.substr(0, body_.size() / 2));
            break;
        case Mode::NoLength:
            sendAll(
                fd,
                "HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\nConnection: close\r\n\r\n" +
                    body_);
            break;
        case Mode::Trickle:
            sendAll(fd, "HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\nContent-Length: " +
                            std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n");
            // Two bytes per send followed by a pause of about a second, cut short on stop or a
            // failed send.
            for (std::size_t off = 0; off < body_.size() && !stop_; off += 2) {
                if (!sendAll(fd, body_.substr(off, 2))) break;
                for (int waited = 0; waited < 1000 && !stop_; waited += 10)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            break;
        case Mode::Redirect:
            sendAll(fd, "HTTP/1.1 302 Found\r\nLocation: " + body_ +
                            "\r\nContent-Type: text/html\r\nContent-Length: 5\r\nConnection: "
                            "close\r\n\r\nmoved");
            break;
        case Mode::Status:
            sendAll(fd, "HTTP/1.1 " + body_ +
                            "\r\nContent-Type: text/html\r\nContent-Length: 0\r\nConnection: "
                            "close\r\n\r\n");
            break;
    }
    ::shutdown(fd, SHUT_RDWR);
}

}  // namespace testkit
