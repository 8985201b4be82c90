#pragma once

// An HTTP/1.1 server on epoll. A few loop threads share the connections and
// answer on the spot the requests that need nothing slow; every other request
// goes to a pool of workers, which may wait on the database. Either way the
// request is parsed and answered by cpp-httplib's own request processing,
// reading from and writing to the loop's buffers, so limits, ranges,
// compression and error pages stay the library's; what changes is that an
// idle or quick connection no longer holds a thread of its own.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace httplib {
class Stream;
}

// Processes one request read from stream, writing its answer there, as
// httplib::Server::process_request does: false when the connection must close
// at once; connectionClosed set when it must close after this answer.
using ProcessRequest = std::function<bool(httplib::Stream& stream, bool closeConnection, bool& connectionClosed)>;

class EventServer {
 public:
  struct Options {
    // Loop threads; 0: one per processor and one more, which measured best on
    // two processors shared with other work: a thread kept off the processor
    // leaves another free to take the ready connections.
    size_t loops = 0;
    size_t workers = 32;
    size_t maxConnections = 512;  // more are accepted and closed at once
    size_t keepAliveRequests = 1000;
    std::chrono::seconds idleTimeout{5};  // between requests, and while a request or answer is under way
  };

  // answersAtOnce tells from a request's head (request line and headers,
  // through the blank line) whether atOnce can answer it without waiting on
  // anything; it then runs on an event loop. Requests with a body, and all
  // others, go to blocking on a worker.
  EventServer(Options options, std::function<bool(std::string_view head)> answersAtOnce, ProcessRequest atOnce,
              ProcessRequest blocking);
  ~EventServer();
  EventServer(const EventServer&) = delete;
  EventServer& operator=(const EventServer&) = delete;

  // Binds to host:port, port 0 meaning any free port. The bound port, or -1.
  int Bind(const std::string& host, int port);

  // Answers requests until Stop; false when it could not serve at all.
  bool Serve();

  // Ends Serve, from any thread, whether Serve is running, about to start or
  // not called at all; returns once a running Serve has returned.
  void Stop();

  struct Shared;

 private:
  std::unique_ptr<Shared> shared_;
  int listener_ = -1;
  std::mutex stateMutex_;
  std::condition_variable stateChanged_;
  bool stopRequested_ = false;
  bool serving_ = false;
};
