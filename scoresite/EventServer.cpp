// The event loops, the stream the library reads requests from, and the hand
// over of slow requests to workers and back.
#include "scoresite/EventServer.h"

#include <httplib.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A head longer than this without its blank line goes to a worker, which
// reads on as the library sees fit (and refuses what is too long).
constexpr size_t kMaxBufferedHead = 64 * 1024;
constexpr size_t kReadChunk = 16 * 1024;
// Requests a peer sends ahead are answered only while fewer answers than this
// wait for it to read them, so that a peer that never reads holds little.
constexpr size_t kMaxUnsentAnswers = 256 * 1024;
constexpr int kSweepIntervalMs = 1000;

struct Connection {
  int fd = -1;
  std::string peerIp;
  int peerPort = 0;
  std::string in;
  size_t consumed = 0;  // bytes of in the library has read
  std::string out;
  size_t sent = 0;          // bytes of out on their way
  size_t requests = 0;      // answered so far
  bool closing = false;     // close once out is sent
  bool peerDone = false;    // the peer sends no more
  bool withWorker = false;  // a worker owns it until it is handed back
  bool waitingToWrite = false;
  Clock::time_point lastActivity;

  std::string_view Unread() const { return std::string_view(in).substr(consumed); }
  void DropConsumed() {
    in.erase(0, consumed);
    consumed = 0;
  }
};

// What the library reads a request from and writes its answer to: the
// connection's buffers; on a worker, also the socket once the buffer is spent.
class ConnectionStream final : public httplib::Stream {
 public:
  ConnectionStream(Connection& connection, bool mayWait, std::chrono::milliseconds timeout)
      : connection_(connection), mayWait_(mayWait), timeout_(timeout) {}

  bool is_readable() const override { return !connection_.Unread().empty(); }
  bool is_writable() const override { return true; }

  ssize_t read(char* ptr, size_t size) override {
    if (connection_.Unread().empty() && !(mayWait_ && Fill())) return -1;
    const std::string_view unread = connection_.Unread();
    const size_t n = std::min(size, unread.size());
    std::copy_n(unread.data(), n, ptr);
    connection_.consumed += n;
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* ptr, size_t size) override {
    connection_.out.append(ptr, size);
    return static_cast<ssize_t>(size);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = connection_.peerIp;
    port = connection_.peerPort;
  }

  void get_local_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(connection_.fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
    NumericAddress(address, length, ip, port);
  }

  socket_t socket() const override { return connection_.fd; }

  static void NumericAddress(const sockaddr_storage& address, socklen_t length, std::string& ip, int& port) {
    char host[NI_MAXHOST];
    char service[NI_MAXSERV];
    if (getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host, sizeof host, service, sizeof service,
                    NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
      ip = host;
      port = std::atoi(service);
    }
  }

 private:
  // Waits for more of the request on the socket; false on timeout, error or
  // the end of the peer's data.
  bool Fill() {
    if (connection_.peerDone) return false;
    connection_.DropConsumed();
    const auto deadline = Clock::now() + timeout_;
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      pollfd ready{connection_.fd, POLLIN, 0};
      if (left <= 0 || (poll(&ready, 1, static_cast<int>(left)) < 0 && errno != EINTR)) return false;
      char buffer[kReadChunk];
      const ssize_t n = recv(connection_.fd, buffer, sizeof buffer, 0);
      if (n > 0) {
        connection_.in.append(buffer, static_cast<size_t>(n));
        return true;
      }
      if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
        connection_.peerDone = true;
        return false;
      }
    }
  }

  Connection& connection_;
  const bool mayWait_;
  const std::chrono::milliseconds timeout_;
};

// Whether the head holds a header that announces a body (or asks to be told
// to send one): such requests read on past the head, so never on a loop.
bool AnnouncesBody(std::string_view head) {
  static constexpr std::string_view kNames[] = {"content-length:", "transfer-encoding:", "expect:"};
  size_t line = head.find('\n');
  while (line != std::string_view::npos && line + 1 < head.size()) {
    const std::string_view rest = head.substr(line + 1);
    for (const std::string_view name : kNames) {
      if (rest.size() >= name.size() && std::equal(name.begin(), name.end(), rest.begin(), [](char a, char b) {
            return a == std::tolower(static_cast<unsigned char>(b));
          })) {
        return true;
      }
    }
    line = head.find('\n', line + 1);
  }
  return false;
}

}  // namespace

class EventLoop;

struct EventServer::Shared {
  Options options;
  std::function<bool(std::string_view)> answersAtOnce;
  ProcessRequest atOnce;
  ProcessRequest blocking;
  std::atomic<bool> stopping = false;
  std::atomic<size_t> connections = 0;
  std::atomic<size_t> accepted = 0;  // deals connections to the loops in turn
  std::vector<std::unique_ptr<EventLoop>> loops;
  std::unique_ptr<httplib::ThreadPool> workers;
};

// One epoll set and the connections it owns. Only its own thread touches
// a connection, except one handed to a worker, which the worker owns until it
// hands it back through the mutex.
class EventLoop {
 public:
  EventLoop(EventServer::Shared& shared, int listener) : shared_(shared), listener_(listener) {
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    Watch(wake_, EPOLLIN);
    Watch(listener_, EPOLLIN | EPOLLEXCLUSIVE);
  }

  ~EventLoop() {
    for (auto& [fd, connection] : connections_) close(fd);
    for (auto& connection : adopted_) close(connection->fd);
    close(wake_);
    close(epoll_);
  }

  bool Ready() const { return epoll_ >= 0 && wake_ >= 0; }

  void Run() {
    epoll_event events[64];
    auto nextSweep = Clock::now() + std::chrono::milliseconds(kSweepIntervalMs);
    while (!shared_.stopping) {
      const int count = epoll_wait(epoll_, events, 64, kSweepIntervalMs);
      for (int i = 0; i < count && !shared_.stopping; ++i) {
        const int fd = events[i].data.fd;
        if (fd == wake_) {
          TakeHandedOver();
        } else if (fd == listener_) {
          Accept();
        } else if (const auto found = connections_.find(fd); found != connections_.end()) {
          OnEvent(*found->second, events[i].events);
        }
      }
      if (const auto now = Clock::now(); now >= nextSweep) {
        CloseIdle(now);
        nextSweep = now + std::chrono::milliseconds(kSweepIntervalMs);
      }
    }
  }

  void Wake() {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
  }

  // From a worker, done with connection.
  void HandBack(Connection& connection) {
    {
      std::lock_guard lock(handedOverMutex_);
      handedBack_.push_back(&connection);
    }
    Wake();
  }

  // From the loop that accepted it, a connection for this loop.
  void Adopt(std::unique_ptr<Connection> connection) {
    {
      std::lock_guard lock(handedOverMutex_);
      adopted_.push_back(std::move(connection));
    }
    Wake();
  }

 private:
  void Watch(int fd, uint32_t events) {
    epoll_event event{};
    event.events = events;
    event.data.fd = fd;
    epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event);
  }

  void Rewatch(Connection& connection, uint32_t events) {
    epoll_event event{};
    event.events = events;
    event.data.fd = connection.fd;
    epoll_ctl(epoll_, EPOLL_CTL_MOD, connection.fd, &event);
  }

  void Accept() {
    for (;;) {
      sockaddr_storage address{};
      socklen_t length = sizeof address;
      const int fd = accept4(listener_, reinterpret_cast<sockaddr*>(&address), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) return;  // none left, or taken by another loop
      if (shared_.connections >= shared_.options.maxConnections) {
        close(fd);
        continue;
      }
      ++shared_.connections;
      const int on = 1;
      setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      auto connection = std::make_unique<Connection>();
      connection->fd = fd;
      ConnectionStream::NumericAddress(address, length, connection->peerIp, connection->peerPort);
      // Whichever loop the kernel wakes accepts; each loop then gets its
      // share, so that a loop kept off the processor stalls few visitors.
      EventLoop& owner = *shared_.loops[shared_.accepted++ % shared_.loops.size()];
      if (&owner == this) {
        Own(std::move(connection));
      } else {
        owner.Adopt(std::move(connection));
      }
    }
  }

  void Own(std::unique_ptr<Connection> connection) {
    connection->lastActivity = Clock::now();
    Watch(connection->fd, EPOLLIN | EPOLLRDHUP);
    connections_.emplace(connection->fd, std::move(connection));
  }

  void OnEvent(Connection& connection, uint32_t events) {
    if (events & (EPOLLERR | EPOLLHUP)) {
      Close(connection);
      return;
    }
    if (events & EPOLLOUT) {
      // Then the requests that came while the answers waited.
      if (Flush(connection) && !connection.waitingToWrite) Answer(connection);
      return;
    }
    if (Receive(connection)) Answer(connection);
  }

  // Reads what has arrived; false when the connection was closed.
  bool Receive(Connection& connection) {
    char buffer[kReadChunk];
    while (connection.Unread().size() < kMaxBufferedHead) {
      const ssize_t n = recv(connection.fd, buffer, sizeof buffer, 0);
      if (n > 0) {
        connection.in.append(buffer, static_cast<size_t>(n));
        connection.lastActivity = Clock::now();
        continue;
      }
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
      if (n < 0 && errno == EINTR) continue;
      // The peer has finished: answer what it sent in full, then close.
      connection.peerDone = true;
      if (!HasRequest(connection)) {
        Close(connection);
        return false;
      }
      break;
    }
    return true;
  }

  // Answers each request buffered, on the spot or through a worker, sending
  // the answers in batches.
  void Answer(Connection& connection) {
    for (;;) {
      while (!connection.closing && connection.out.size() - connection.sent < kMaxUnsentAnswers &&
             HasRequest(connection)) {
        const bool last = connection.requests + 1 >= shared_.options.keepAliveRequests;
        const std::string_view unread = connection.Unread();
        const size_t headEnd = unread.find("\r\n\r\n");
        const std::string_view head = unread.substr(0, headEnd == std::string_view::npos ? 0 : headEnd + 4);
        if (head.empty() || AnnouncesBody(head) || !shared_.answersAtOnce(head)) {
          ToWorker(connection, last);
          return;
        }
        ConnectionStream stream(connection, false, std::chrono::milliseconds(0));
        Process(shared_.atOnce, stream, connection, last);
      }
      // A peer that has finished sending gets the answers to what it sent whole.
      if (connection.peerDone && !HasRequest(connection)) connection.closing = true;
      connection.DropConsumed();
      if (!Flush(connection) || connection.waitingToWrite || !HasRequest(connection)) return;
    }
  }

  // Whether a head has come whole, or so long that a worker must read on.
  static bool HasRequest(const Connection& connection) {
    const std::string_view unread = connection.Unread();
    return unread.size() >= kMaxBufferedHead || unread.find("\r\n\r\n") != std::string_view::npos;
  }

  static void Process(const ProcessRequest& process, httplib::Stream& stream, Connection& connection, bool last) {
    bool closed = false;
    const bool ok = process(stream, last, closed);
    ++connection.requests;
    if (!ok || closed || last) connection.closing = true;
  }

  void ToWorker(Connection& connection, bool last) {
    if (!Flush(connection)) return;  // answers before this one leave first
    connection.withWorker = true;
    epoll_ctl(epoll_, EPOLL_CTL_DEL, connection.fd, nullptr);
    const auto timeout = std::chrono::duration_cast<std::chrono::milliseconds>(shared_.options.idleTimeout);
    shared_.workers->enqueue([this, &connection, last, timeout] {
      ConnectionStream stream(connection, true, timeout);
      Process(shared_.blocking, stream, connection, last);
      HandBack(connection);
    });
  }

  void TakeHandedOver() {
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t read = ::read(wake_, &count, sizeof count);
    std::vector<Connection*> back;
    std::vector<std::unique_ptr<Connection>> adopted;
    {
      std::lock_guard lock(handedOverMutex_);
      back.swap(handedBack_);
      adopted.swap(adopted_);
    }
    for (auto& connection : adopted) Own(std::move(connection));
    for (Connection* connection : back) {
      connection->withWorker = false;
      connection->waitingToWrite = false;
      connection->lastActivity = Clock::now();
      Watch(connection->fd, EPOLLIN | EPOLLRDHUP);
      Answer(*connection);
    }
  }

  // Sends what is waiting; the rest when the socket can take it, reading
  // nothing more from the peer meanwhile. False when the connection is closed.
  bool Flush(Connection& connection) {
    while (connection.sent < connection.out.size()) {
      const ssize_t n = send(connection.fd, connection.out.data() + connection.sent,
                             connection.out.size() - connection.sent, MSG_NOSIGNAL);
      if (n > 0) {
        connection.sent += static_cast<size_t>(n);
        connection.lastActivity = Clock::now();
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        if (!connection.waitingToWrite) Rewatch(connection, EPOLLOUT);
        connection.waitingToWrite = true;
        return true;
      }
      Close(connection);
      return false;
    }
    connection.out.clear();
    connection.sent = 0;
    if (connection.closing) {
      Close(connection);
      return false;
    }
    if (connection.waitingToWrite) {
      connection.waitingToWrite = false;
      Rewatch(connection, EPOLLIN | EPOLLRDHUP);
    }
    return true;
  }

  void CloseIdle(Clock::time_point now) {
    std::vector<Connection*> idle;
    for (auto& [fd, connection] : connections_) {
      if (!connection->withWorker && now - connection->lastActivity > shared_.options.idleTimeout) {
        idle.push_back(connection.get());
      }
    }
    for (Connection* connection : idle) Close(*connection);
  }

  void Close(Connection& connection) {
    const int fd = connection.fd;
    epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
    close(fd);
    --shared_.connections;
    connections_.erase(fd);  // connection is gone from here on
  }

  EventServer::Shared& shared_;
  const int listener_;
  int epoll_ = -1;
  int wake_ = -1;
  std::unordered_map<int, std::unique_ptr<Connection>> connections_;
  std::mutex handedOverMutex_;
  std::vector<Connection*> handedBack_;               // by workers
  std::vector<std::unique_ptr<Connection>> adopted_;  // from other loops
};

EventServer::EventServer(Options options, std::function<bool(std::string_view head)> answersAtOnce,
                         ProcessRequest atOnce, ProcessRequest blocking)
    : shared_(std::make_unique<Shared>()) {
  shared_->options = options;
  shared_->answersAtOnce = std::move(answersAtOnce);
  shared_->atOnce = std::move(atOnce);
  shared_->blocking = std::move(blocking);
}

EventServer::~EventServer() {
  Stop();
  if (listener_ >= 0) close(listener_);
}

int EventServer::Bind(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return -1;
  for (const addrinfo* candidate = found; candidate != nullptr && listener_ < 0; candidate = candidate->ai_next) {
    const int fd =
        socket(candidate->ai_family, candidate->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, candidate->ai_protocol);
    if (fd < 0) continue;
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (bind(fd, candidate->ai_addr, candidate->ai_addrlen) == 0 && listen(fd, SOMAXCONN) == 0) {
      listener_ = fd;
    } else {
      close(fd);
    }
  }
  freeaddrinfo(found);
  if (listener_ < 0) return -1;
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  std::string ip;
  int bound = -1;
  if (getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    ConnectionStream::NumericAddress(address, length, ip, bound);
  }
  return bound;
}

// The loops are made and unmade under stateMutex_, so Stop finds either all
// of them or none.
bool EventServer::Serve() {
  Shared& shared = *shared_;
  bool ready = true;
  {
    std::lock_guard lock(stateMutex_);
    if (stopRequested_) return true;
    if (listener_ < 0) return false;
    serving_ = true;
    shared.workers = std::make_unique<httplib::ThreadPool>(shared.options.workers);
    const size_t loops =
        shared.options.loops > 0 ? shared.options.loops : 2 * std::max(1u, std::thread::hardware_concurrency());
    for (size_t i = 0; i < loops; ++i) {
      shared.loops.push_back(std::make_unique<EventLoop>(shared, listener_));
      ready = ready && shared.loops.back()->Ready();
    }
    if (!ready) shared.stopping = true;
  }
  std::vector<std::thread> others;
  for (size_t i = 1; i < shared.loops.size(); ++i) others.emplace_back([&, i] { shared.loops[i]->Run(); });
  shared.loops[0]->Run();
  for (auto& thread : others) thread.join();
  // Workers finish their requests; what they hand back is closed with the
  // loops.
  shared.workers->shutdown();
  {
    std::lock_guard lock(stateMutex_);
    shared.loops.clear();
    shared.workers.reset();
    serving_ = false;
  }
  stateChanged_.notify_all();
  return ready;
}

void EventServer::Stop() {
  std::unique_lock lock(stateMutex_);
  stopRequested_ = true;
  if (!serving_) return;
  shared_->stopping = true;
  for (auto& loop : shared_->loops) loop->Wake();
  stateChanged_.wait(lock, [&] { return !serving_; });
}
