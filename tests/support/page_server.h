// A tiny web server on a loopback address (127.0.0.1 unless told another) for
// tests of the web pop-up: fixed pages by path (the query ignored), every one
// served as text/html (".php" pages too: WebKit takes anything else for a
// download), or a redirect, and a log of the requests.
// It serves from a thread of its own while the test's loop pumps the view.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// The leaderboard server as the game meets it: the registration page leads to
// an address with "justReg", that one to an address with "close_web_popup".
inline const std::map<std::string, std::string>& leaderboardPages() {
  static const std::map<std::string, std::string> pages = {
      {"/pages/mobile_receive.php",
       "<html><body>saving...<script>setTimeout(function() {"
       " location.href = '/pages/registered.php?justReg=1'; }, 30);</script></body></html>"},
      {"/pages/registered.php",
       "<html><body>welcome<script>setTimeout(function() {"
       " location.href = '/pages/bye.php?close_web_popup=1'; }, 30);</script></body></html>"},
      {"/pages/bye.php", "<html><body>bye</body></html>"},
      {"/pages/mobile.php", "<html><body>the leaderboard</body></html>"},
  };
  return pages;
}

// A page whose content is this, followed by an address, answers with a 302
// to that address.
constexpr const char* kRedirectTo = "redirect:";

class PageServer {
 public:
  explicit PageServer(std::map<std::string, std::string> pages, std::string address = "127.0.0.1")
      : pages_(std::move(pages)), address_(std::move(address)) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = 0;
    if (inet_pton(AF_INET, address_.c_str(), &a.sin_addr) != 1 ||
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd_, 16) != 0) {
      close(fd_);
      fd_ = -1;
      return;
    }
    socklen_t len = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~PageServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    for (std::thread& t : clients_) t.join();
    if (fd_ >= 0) close(fd_);
  }
  PageServer(const PageServer&) = delete;
  PageServer& operator=(const PageServer&) = delete;

  bool running() const { return fd_ >= 0; }
  // Adds or replaces a page while serving: two servers that link to each
  // other learn their addresses only once both run.
  void setPage(const std::string& path, std::string body) {
    std::lock_guard<std::mutex> lock(mutex_);
    pages_[path] = std::move(body);
  }
  std::string base() const { return "http://" + address_ + ":" + std::to_string(port_); }

  // The request targets (path and query) in the order they came.
  std::vector<std::string> requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }
  bool requested(const std::string& path) const {
    for (const std::string& r : requests())
      if (r.rfind(path, 0) == 0) return true;
    return false;
  }

 private:
  void serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      int c = accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      // WebKit opens connections ahead of its requests; one left idle must
      // not hold up the others.
      clients_.emplace_back([this, c] {
        answer(c);
        close(c);
      });
    }
  }

  void answer(int c) {
    std::string req;
    char buf[4096];
    while (req.find("\r\n\r\n") == std::string::npos) {
      if (stop_) return;
      pollfd p{c, POLLIN, 0};
      int ready = poll(&p, 1, 20);
      if (ready < 0) return;
      if (ready == 0) continue;
      ssize_t n = read(c, buf, sizeof buf);
      if (n <= 0) return;
      req.append(buf, std::size_t(n));
    }
    std::size_t sp1 = req.find(' '), sp2 = req.find(' ', sp1 + 1);
    if (sp1 == std::string::npos || sp2 == std::string::npos) return;
    std::string target = req.substr(sp1 + 1, sp2 - sp1 - 1);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      requests_.push_back(target);
    }
    std::string path = target.substr(0, target.find('?'));
    std::string body = "<html><body>not here</body></html>", status = "404 Not Found";
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (auto page = pages_.find(path); page != pages_.end()) {
        body = page->second;
        status = "200 OK";
      }
    }
    std::string location;
    if (body.rfind(kRedirectTo, 0) == 0) {
      status = "302 Found";
      location = "\r\nLocation: " + body.substr(std::string(kRedirectTo).size());
      body.clear();
    }
    std::string head = "HTTP/1.1 " + status + location +
                       "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                       std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
    std::string all = head + body;
    for (std::size_t sent = 0; sent < all.size();) {
      ssize_t n = write(c, all.data() + sent, all.size() - sent);
      if (n <= 0) return;
      sent += std::size_t(n);
    }
  }

  std::map<std::string, std::string> pages_;
  std::string address_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::vector<std::thread> clients_;  // touched by the serving thread only, then joined
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
};

// A loopback port that nothing listens on: connecting to it is refused.
inline int closedPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  close(fd);
  return ntohs(a.sin_port);
}

}  // namespace testsupport
