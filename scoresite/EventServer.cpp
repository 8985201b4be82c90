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
#include <mutex>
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
constexpr std::chrono::milliseconds kSweepInterval{kSweepIntervalMs};

struct Connection {
  std::mutex mutex;  // held by the thread running the connection
  int fd = -1;
  std::string peerIp;
  int peerPort = 0;
  std::string in;
  size_t consumed = 0;  // bytes of in the library has read
  std::string out;
  size_t sent = 0;        // bytes of out on their way
  size_t requests = 0;    // answered so far
  bool closing = false;   // close once out is sent
  bool peerDone = false;  // the peer sends no more
  bool waitingToWrite = false;
  // Read by the sweep of idle connections, which holds no connection's mutex.
  std::atomic<bool> withWorker = false;
  std::atomic<Clock::rep> lastActivity = 0;

  void Touch() { lastActivity = Clock::now().time_since_epoch().count(); }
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

// Whether a head has come whole, or so long that a worker must read on.
bool HasRequest(const Connection& connection) {
  const std::string_view unread = connection.Unread();
  return unread.size() >= kMaxBufferedHead || unread.find("\r\n\r\n") != std::string_view::npos;
}

}  // namespace

// The connections and the threads that serve them. Every loop thread waits on
// the one epoll set, where each connection is armed for one event at a time
// (EPOLLONESHOT): whichever thread is free takes the next ready connection,
// so a thread kept off the processor by other work strands no visitor. The
// thread that took a connection, or the worker it passed it to, holds the
// connection's mutex until it has armed it again or closed it.
struct EventServer::Shared {
  Options options;
  std::function<bool(std::string_view)> answersAtOnce;
  ProcessRequest atOnce;
  ProcessRequest blocking;
  int listener = -1;
  int epoll = -1;
  int stopSignal = -1;  // an eventfd, readable once the loops are to end
  std::atomic<bool> stopping = false;
  std::atomic<Clock::rep> nextSweep = 0;
  std::mutex registryMutex;  // guards registry and each connection's fd
  std::unordered_map<Connection*, std::unique_ptr<Connection>> registry;
  std::unique_ptr<httplib::ThreadPool> workers;

  bool Open(int listeningSocket) {
    listener = listeningSocket;
    epoll = epoll_create1(EPOLL_CLOEXEC);
    stopSignal = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    return epoll >= 0 && stopSignal >= 0 && Watch(EPOLL_CTL_ADD, stopSignal, EPOLLIN, &stopSignal) &&
           Watch(EPOLL_CTL_ADD, listener, EPOLLIN | EPOLLONESHOT, &listener);
  }

  // With the loops and workers ended.
  void CloseAll() {
    for (auto& [key, connection] : registry) close(connection->fd);
    registry.clear();
    if (stopSignal >= 0) close(stopSignal);
    if (epoll >= 0) close(epoll);
    stopSignal = epoll = -1;
  }

  void RequestStop() {
    stopping = true;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(stopSignal, &one, sizeof one);
  }

  // Takes one ready connection at a time, so that a thread held up holds up
  // no connection but the one it has.
  void Run() {
    while (!stopping) {
      epoll_event event{};
      if (epoll_wait(epoll, &event, 1, kSweepIntervalMs) == 1 && !stopping) {
        if (event.data.ptr == &listener) {
          Accept();
        } else if (event.data.ptr != &stopSignal) {
          OnEvent(*static_cast<Connection*>(event.data.ptr), event.events);
        }
      }
      SweepWhenDue();
    }
  }

  bool Watch(int operation, int fd, uint32_t events, void* tag) {
    epoll_event event{};
    event.events = events;
    event.data.ptr = tag;
    return epoll_ctl(epoll, operation, fd, &event) == 0;
  }

  void Accept() {
    for (;;) {
      sockaddr_storage address{};
      socklen_t length = sizeof address;
      const int fd = accept4(listener, reinterpret_cast<sockaddr*>(&address), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) break;
      auto connection = std::make_unique<Connection>();
      connection->fd = fd;
      ConnectionStream::NumericAddress(address, length, connection->peerIp, connection->peerPort);
      connection->Touch();
      const int on = 1;
      setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      Connection* const key = connection.get();
      {
        std::lock_guard lock(registryMutex);
        if (registry.size() >= options.maxConnections) {
          close(fd);
          continue;
        }
        registry.emplace(key, std::move(connection));
      }
      // Armed last: from here on another thread may take it.
      Watch(EPOLL_CTL_ADD, fd, EPOLLIN | EPOLLRDHUP | EPOLLONESHOT, key);
    }
    Watch(EPOLL_CTL_MOD, listener, EPOLLIN | EPOLLONESHOT, &listener);
  }

  void OnEvent(Connection& connection, uint32_t events) {
    std::unique_ptr<Connection> gone;
    std::lock_guard lock(connection.mutex);
    if ((events & (EPOLLERR | EPOLLHUP)) || (!(events & EPOLLOUT) && !Receive(connection)) || !Proceed(connection)) {
      gone = Forget(connection);
    }
  }

  // Reads what has arrived; false when the connection is to close.
  bool Receive(Connection& connection) {
    char buffer[kReadChunk];
    while (connection.Unread().size() < kMaxBufferedHead) {
      const ssize_t n = recv(connection.fd, buffer, sizeof buffer, 0);
      if (n > 0) {
        connection.in.append(buffer, static_cast<size_t>(n));
        connection.Touch();
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
      // The peer has finished: what it sent whole is still answered.
      connection.peerDone = true;
      return HasRequest(connection);
    }
    return true;
  }

  // Answers the requests buffered, on the spot or through a worker, sends the
  // answers in batches and arms the connection for what comes next; false
  // when it is to close.
  bool Proceed(Connection& connection) {
    for (;;) {
      if (!Flush(connection)) return false;
      if (connection.waitingToWrite) return Watch(EPOLL_CTL_MOD, connection.fd, EPOLLOUT | EPOLLONESHOT, &connection);
      if (connection.closing) return false;
      if (!HasRequest(connection)) {
        if (connection.peerDone) return false;
        connection.DropConsumed();
        return Watch(EPOLL_CTL_MOD, connection.fd, EPOLLIN | EPOLLRDHUP | EPOLLONESHOT, &connection);
      }
      while (!connection.closing && HasRequest(connection) &&
             connection.out.size() - connection.sent < kMaxUnsentAnswers) {
        const bool last = connection.requests + 1 >= options.keepAliveRequests;
        const std::string_view unread = connection.Unread();
        const size_t headEnd = unread.find("\r\n\r\n");
        const std::string_view head = unread.substr(0, headEnd == std::string_view::npos ? 0 : headEnd + 4);
        if (head.empty() || AnnouncesBody(head) || !answersAtOnce(head)) {
          // The answers before this one leave first.
          if (!Flush(connection)) return false;
          ToWorker(connection, last);
          return true;
        }
        ConnectionStream stream(connection, false, std::chrono::milliseconds(0));
        Process(atOnce, stream, connection, last);
      }
    }
  }

  static void Process(const ProcessRequest& process, httplib::Stream& stream, Connection& connection, bool last) {
    bool closed = false;
    const bool ok = process(stream, last, closed);
    ++connection.requests;
    if (!ok || closed || last) connection.closing = true;
  }

  // The connection stays disarmed while the worker has it; the worker then
  // carries on with it as a loop thread would.
  void ToWorker(Connection& connection, bool last) {
    connection.withWorker = true;
    workers->enqueue([this, &connection, last] {
      std::unique_ptr<Connection> gone;
      std::lock_guard lock(connection.mutex);
      ConnectionStream stream(connection, true,
                              std::chrono::duration_cast<std::chrono::milliseconds>(options.idleTimeout));
      Process(blocking, stream, connection, last);
      connection.withWorker = false;
      connection.Touch();
      if (!Proceed(connection)) gone = Forget(connection);
    });
  }

  // Sends what is waiting, as much as the socket takes; false on an error.
  static bool Flush(Connection& connection) {
    while (connection.sent < connection.out.size()) {
      const ssize_t n = send(connection.fd, connection.out.data() + connection.sent,
                             connection.out.size() - connection.sent, MSG_NOSIGNAL);
      if (n > 0) {
        connection.sent += static_cast<size_t>(n);
        connection.Touch();
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      connection.waitingToWrite = n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
      return connection.waitingToWrite;
    }
    connection.out.clear();
    connection.sent = 0;
    connection.waitingToWrite = false;
    return true;
  }

  // Closes the connection, which the caller holds, and hands over its
  // ownership so that it outlives the caller's lock.
  std::unique_ptr<Connection> Forget(Connection& connection) {
    std::lock_guard lock(registryMutex);
    close(connection.fd);  // which also takes it out of the epoll set
    connection.fd = -1;
    auto found = registry.find(&connection);
    std::unique_ptr<Connection> owned = std::move(found->second);
    registry.erase(found);
    return owned;
  }

  // Ends connections idle too long, between requests or halfway through one
  // or its answer: shut down, they wake their thread, which closes them.
  void SweepWhenDue() {
    const Clock::rep now = Clock::now().time_since_epoch().count();
    Clock::rep due = nextSweep;
    if (now < due || !nextSweep.compare_exchange_strong(due, now + kSweepInterval.count())) return;
    const Clock::rep limit = now - std::chrono::duration_cast<Clock::duration>(options.idleTimeout).count();
    std::lock_guard lock(registryMutex);
    for (const auto& [key, connection] : registry) {
      if (!connection->withWorker && connection->lastActivity < limit) shutdown(connection->fd, SHUT_RDWR);
    }
  }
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

// The epoll set and the workers are made and unmade under stateMutex_, so
// Stop finds either all of them or none.
bool EventServer::Serve() {
  Shared& shared = *shared_;
  {
    std::lock_guard lock(stateMutex_);
    if (stopRequested_) return true;
    if (listener_ < 0) return false;
    if (!shared.Open(listener_)) {
      shared.CloseAll();
      return false;
    }
    shared.workers = std::make_unique<httplib::ThreadPool>(shared.options.workers);
    serving_ = true;
  }
  const size_t loops = shared.options.loops > 0 ? shared.options.loops : std::thread::hardware_concurrency() + 1;
  std::vector<std::thread> others;
  for (size_t i = 1; i < loops; ++i) others.emplace_back([&] { shared.Run(); });
  shared.Run();
  for (auto& thread : others) thread.join();
  // Workers finish their requests; the connections they leave are closed here.
  shared.workers->shutdown();
  {
    std::lock_guard lock(stateMutex_);
    shared.workers.reset();
    shared.CloseAll();
    serving_ = false;
  }
  stateChanged_.notify_all();
  return true;
}

void EventServer::Stop() {
  std::unique_lock lock(stateMutex_);
  stopRequested_ = true;
  if (!serving_) return;
  shared_->RequestStop();
  stateChanged_.wait(lock, [&] { return !serving_; });
}
