#pragma once

// A plain TCP connection for tests that need what an HTTP client library
// hides: several requests in one write, a head sent in pieces, the exact
// bytes of an answer, and whether the server closed the connection.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

struct RawResponse {
  int status = 0;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
  std::string bytes;  // the whole answer as it came

  std::string Header(const std::string& name) const {
    const auto found = headers.find(name);
    return found == headers.end() ? std::string() : found->second;
  }
};

class RawConnection {
 public:
  explicit RawConnection(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawConnection() { close(fd_); }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool Connected() const { return connected_; }

  bool Send(const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
      const ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return true;
  }

  // The next answer; one to a HEAD request has no body. Nullopt when the
  // connection ends or nothing comes for five seconds.
  std::optional<RawResponse> Read(bool head = false) {
    size_t headEnd;
    while ((headEnd = buffer_.find("\r\n\r\n")) == std::string::npos) {
      if (!Fill()) return std::nullopt;
    }
    RawResponse response;
    const std::string headText = buffer_.substr(0, headEnd + 2);
    response.status = std::atoi(headText.substr(headText.find(' ') + 1).c_str());
    for (size_t line = headText.find("\r\n") + 2; line < headText.size();) {
      const size_t end = headText.find("\r\n", line);
      const std::string text = headText.substr(line, end - line);
      std::string name = text.substr(0, text.find(':'));
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      response.headers[name] = text.substr(text.find(':') + 2);
      line = end + 2;
    }
    const size_t length = head ? 0 : std::strtoul(response.Header("content-length").c_str(), nullptr, 10);
    while (buffer_.size() < headEnd + 4 + length) {
      if (!Fill()) return std::nullopt;
    }
    response.body = buffer_.substr(headEnd + 4, length);
    response.bytes = buffer_.substr(0, headEnd + 4 + length);
    buffer_.erase(0, headEnd + 4 + length);
    return response;
  }

  // Whether the server ends the connection within five seconds, with
  // nothing more sent.
  bool ClosedByServer() {
    pollfd ready{fd_, POLLIN, 0};
    if (!buffer_.empty() || poll(&ready, 1, 5000) <= 0) return false;
    char byte;
    return recv(fd_, &byte, 1, 0) <= 0;
  }

 private:
  bool Fill() {
    pollfd ready{fd_, POLLIN, 0};
    if (poll(&ready, 1, 5000) <= 0) return false;
    char chunk[65536];
    const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    buffer_.append(chunk, static_cast<size_t>(n));
    return true;
  }

  int fd_;
  bool connected_ = false;
  std::string buffer_;
};
