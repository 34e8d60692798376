/*
 * One background thread runs the whole serving side: it takes a connection, reads the request,
 * sends the answer and closes the connection before it takes the next. The constructor finishes
 * the listening socket and the port before it starts that thread, and the destructor joins the
 * thread before it closes the socket, so neither needs a lock. What both threads touch while
 * serving is the atomic stop flag and the list of requested paths, which a mutex guards. A test
 * should check ok() before it uses Url(), because a failed bind or listen leaves the port at 0 and
 * no thread running.
 */
#pragma once
// A tiny HTTP server for tests: serves the files of one folder on 127.0.0.1 at a
// free port, one request per connection (GET only). It stops by itself after
// maxRequests requests or maxSeconds, and when destroyed. Loopback only.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/ContentPath.h"

class LoopbackHttpServer {
  public:
    explicit LoopbackHttpServer(std::filesystem::path folder, int maxRequests = 200, double maxSeconds = 30.0)
        : _folder(std::move(folder)), _maxRequests(maxRequests) {
        _listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        // Port 0 asks the system to pick a free port; getsockname below reads back which one it
        // chose.
        sockaddr_in addr = Loopback(0);
        if (::bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
            ::listen(_listen, 16) != 0) {
            ::close(_listen);
            // With -1 here ok() is false and the destructor does not close the socket a second
            // time.
            _listen = -1;
            return;
        }
        socklen_t len = sizeof(addr);
        ::getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(maxSeconds));
        // Started last, since the thread reads _listen at once.
        _thread = std::thread([this, deadline] { _Serve(deadline); });
    }
    ~LoopbackHttpServer() {
        // The flag must be set before the join, or the join would wait for the deadline or the
        // request limit. A request already being answered is finished first.
        _stop = true;
        if (_thread.joinable()) _thread.join();
        if (_listen >= 0) ::close(_listen);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool ok() const { return _listen >= 0; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }
    // The paths asked for so far, in order ("/catalog.hash", ...).
    std::vector<std::string> Requests() const {
        std::lock_guard lock(_mutex);
        return _requests;
    }

    // A loopback port that nothing listens on (bound, then closed again).
    static int ClosedPort() {
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr = Loopback(0);
        ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        socklen_t len = sizeof(addr);
        ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(s);
        return ntohs(addr.sin_port);
    }

  private:
    static sockaddr_in Loopback(int port) {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return addr;
    }

    void _Serve(std::chrono::steady_clock::time_point deadline) {
        int served = 0;
        while (!_stop && served < _maxRequests && std::chrono::steady_clock::now() < deadline) {
            pollfd p{_listen, POLLIN, 0};
            // The 20 ms limit brings the loop back to its conditions when no client comes, so a
            // stop or the deadline is noticed soon.
            if (::poll(&p, 1, 20) <= 0) continue;
            int client = ::accept(_listen, nullptr, nullptr);
            if (client < 0) continue;
            // Counted on accept, so a connection that sends nothing also uses up one of
            // maxRequests.
            ++served;
            _Answer(client);
            ::close(client);
        }
    }

    void _Answer(int client) {
        // Each recv gives up after two seconds, so a silent client cannot hold the only serving
        // thread for good.
        timeval timeout{2, 0};
        ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
        std::string request;
        char buffer[2048];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
            ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<size_t>(n));
        }
        std::string path;
        // For "GET /catalog.hash HTTP/1.1" the second space is at 17, so 13 characters are taken
        // from 4: "/catalog.hash". Another method leaves the path empty, and it is recorded that
        // way.
        if (request.rfind("GET ", 0) == 0) path = request.substr(4, request.find(' ', 4) - 4);
        {
            // Recorded before the answer goes out, so a client that has its reply will find its
            // path in Requests().
            std::lock_guard lock(_mutex);
            _requests.push_back(path);
        }
        std::string body;
        bool found = false;
        // The leading slash must go: joining a folder with an absolute path would drop the folder.
        std::string relative = path.empty() ? std::string() : path.substr(1);
        if (engine::ContentPath::IsSafeRelativePath(relative)) {
            std::ifstream in(_folder / relative, std::ios::binary);
            if (in) {
                body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
                found = true;
            }
        }
        std::string head = found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n";
        head += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
        std::string answer = head + body;
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL makes a client that
        // hung up an error here instead of a SIGPIPE that would end the test process.
        for (size_t sent = 0; sent < answer.size();) {
            ssize_t n = ::send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<size_t>(n);
        }
    }

    std::filesystem::path _folder;
    int _maxRequests;
    int _listen = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    mutable std::mutex _mutex;
    std::vector<std::string> _requests;
    std::thread _thread;
};
