// The libcurl client against a one-shot HTTP server on the loopback interface.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/net/CurlHttp.h"

namespace edgeball {
namespace {

// Accepts one connection, reads the request head and writes `reply` as it stands.
class OneShotServer {
public:
    explicit OneShotServer(std::string answer) : reply(std::move(answer)) {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        // The port stays zero, which lets the system pick a free one; getsockname reads it back
        // for Url.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        listen(listener, 1);
        // The thread starts only once the socket is listening, so a client can connect as soon as
        // the constructor returns.
        worker = std::thread([this] { Serve(); });
    }
    ~OneShotServer() {
        // Waits until Serve has dealt with its one connection, so each server needs a client that
        // connects. The listener is closed after that because accept is using it.
        worker.join();
        close(listener);
    }
    std::string Url(const std::string& path = "/table.tsv") const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

private:
    void Serve() {
        const int client = accept(listener, nullptr, nullptr);
        if (client < 0) return;
        std::string head;
        char buffer[1024];
        // The search runs over everything received so far, so a blank line split across two reads
        // is still found.
        while (head.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = read(client, buffer, sizeof buffer);
            if (got <= 0) break;
            head.append(buffer, static_cast<std::size_t>(got));
        }
        std::size_t sent = 0;
        while (sent < reply.size()) {
            // send may take only part of the data, so the loop goes on from `sent`. With
            // MSG_NOSIGNAL a client that hangs up early, as one may on an oversized body, gives an
            // error return instead of a SIGPIPE that would end the test process.
            const ssize_t wrote = send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
            if (wrote <= 0) break;
            sent += static_cast<std::size_t>(wrote);
        }
        close(client);
    }
    std::string reply;
    int listener = -1;
    int port = 0;
    std::thread worker;
};

// Without a Content-Length the end of the body is marked only by the server closing the
// connection, so the client can't know the size in advance and has to notice the cap while
// receiving.
std::string Reply(const std::string& status, const std::string& body, bool announceLength = true) {
    std::string head = "HTTP/1.1 " + status + "\r\nConnection: close\r\n";
    if (announceLength) head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    return head + "\r\n" + body;
}

HttpAnswer Fetch(CurlHttp& http, const std::string& url) {
    HttpAnswer result;
    bool done = false;
    http.Get(url, [&](const HttpAnswer& answer) {
        result = answer;
        done = true;
    });
    EXPECT_FALSE(done) << "answers come from Poll, never from Get";
    // The wait is bounded in real time, so a callback that never comes ends as a failed
    // expectation and a default HttpAnswer, not as a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < deadline) {
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(done);
    return result;
}

TEST(CurlHttp, AnswersOnTheLoopWithStatusAndBody) {
    struct Case {
        const char* what;
        std::string reply;
        bool ok;
        long status;
        std::string body;
    };
    const std::string big(4096, 'x');
    const Case cases[] = {
        {"a table", Reply("200 OK", "CODE\t50"), true, 200, "CODE\t50"},
        {"not found", Reply("404 Not Found", "missing"), false, 404, ""},
        {"server error", Reply("500 Internal Server Error", ""), false, 500, ""},
        {"over the size cap, length announced", Reply("200 OK", big), false, 200, ""},
        {"over the size cap, length not announced", Reply("200 OK", big, false), false, 200, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CurlHttpLimits limits;
        // The short bodies fit in 1024 bytes and the 4096-byte one does not. An oversized answer
        // keeps its status 200 but is not ok, and none of its body is handed over.
        limits.maxBodyBytes = 1024;
        CurlHttp http(limits);
        OneShotServer server(c.reply);
        const HttpAnswer answer = Fetch(http, server.Url());
        EXPECT_EQ(answer.ok, c.ok) << answer.error;
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.body, c.body);
        EXPECT_EQ(http.Pending(), 0u);
    }
}

TEST(CurlHttp, RefusesAddressesThatAreNotHttp) {
    CurlHttp http;
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "", "gopher://x"}) {
        // Even a refused address is answered through the callback during Poll. The status is 0
        // because there was no HTTP response to take one from.
        const HttpAnswer answer = Fetch(http, url);
        EXPECT_FALSE(answer.ok) << url;
        EXPECT_EQ(answer.status, 0);
    }
}

TEST(CurlHttp, ConnectionRefusedIsAFailureNotAHang) {
    CurlHttp http;
    // The test relies on nothing listening on port 1, so that the connection is refused.
    const HttpAnswer answer = Fetch(http, "http://127.0.0.1:1/none");
    EXPECT_FALSE(answer.ok);
    EXPECT_FALSE(answer.error.empty());
}

}  // namespace
}  // namespace edgeball
