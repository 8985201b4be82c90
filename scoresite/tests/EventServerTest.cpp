#include "scoresite/EventServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <functional>
#include <future>
#include <thread>

#include "scoresite/tests/RawHttp.h"

namespace {

// One page, answered by the library as the site's pages are.
class Pages : public httplib::Server {
 public:
  explicit Pages(std::function<std::string()> body = [] { return "ok"; }) {
    Get("/",
        [body](const httplib::Request&, httplib::Response& response) { response.set_content(body(), "text/plain"); });
  }

  ProcessRequest Processor() {
    return [this](httplib::Stream& stream, bool closeConnection, bool& connectionClosed) {
      return process_request(stream, closeConnection, connectionClosed, nullptr);
    };
  }
};

const std::string kRequest = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

// The server on a free loopback port, served from a thread of its own until
// the end of the scope.
class Serving {
 public:
  explicit Serving(EventServer& server)
      : server_(server), port_(server.Bind("127.0.0.1", 0)), thread_([this] { server_.Serve(); }) {}
  ~Serving() {
    server_.Stop();
    thread_.join();
  }

  int port() const { return port_; }

 private:
  EventServer& server_;
  const int port_;
  std::thread thread_;
};

std::string BodyOfNextAnswer(RawConnection& connection) {
  const auto answer = connection.Read();
  return answer ? answer->body : "(no answer)";
}

// Connections past the limit are closed at once, and idle ones once their
// time is up, whether between requests or halfway through one; the places
// they free take new connections.
TEST(EventServer, BoundsConnectionsAndClosesIdleOnes) {
  Pages pages;
  EventServer::Options options;
  options.loops = 2;
  options.workers = 2;
  options.maxConnections = 2;
  options.idleTimeout = std::chrono::seconds(1);
  EventServer server(
      options, [](std::string_view) { return true; }, pages.Processor(), pages.Processor());
  Serving serving(server);
  ASSERT_GT(serving.port(), 0);

  RawConnection idle(serving.port());
  RawConnection halfway(serving.port());
  for (RawConnection* connection : {&idle, &halfway}) {
    ASSERT_TRUE(connection->Send(kRequest));
    EXPECT_EQ(BodyOfNextAnswer(*connection), "ok");
  }
  RawConnection extra(serving.port());
  EXPECT_TRUE(extra.ClosedByServer());

  ASSERT_TRUE(halfway.Send("GET / HTTP/1.1\r\nHo"));
  EXPECT_TRUE(idle.ClosedByServer());
  EXPECT_TRUE(halfway.ClosedByServer());

  RawConnection later(serving.port());
  ASSERT_TRUE(later.Send(kRequest));
  EXPECT_EQ(BodyOfNextAnswer(later), "ok");
}

// A request that must wait goes to a worker; the loop meanwhile answers other
// connections.
TEST(EventServer, AWaitingRequestHoldsUpNoOtherConnection) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  Pages quick;
  Pages slow([&] {
    released.wait();
    return "slow";
  });
  EventServer::Options options;
  options.loops = 1;
  options.workers = 1;
  EventServer server(
      options, [](std::string_view head) { return head.find("X-Slow") == std::string_view::npos; }, quick.Processor(),
      slow.Processor());
  Serving serving(server);
  ASSERT_GT(serving.port(), 0);

  // Nothing may end the test before the release: the worker would wait for ever.
  RawConnection waiting(serving.port());
  EXPECT_TRUE(waiting.Send("GET / HTTP/1.1\r\nX-Slow: 1\r\n\r\n"));
  RawConnection other(serving.port());
  EXPECT_TRUE(other.Send(kRequest));
  EXPECT_EQ(BodyOfNextAnswer(other), "ok");
  release.set_value();
  EXPECT_EQ(BodyOfNextAnswer(waiting), "slow");
}

}  // namespace
