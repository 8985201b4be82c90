#include "site/SoupPoster.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <optional>
#include <string>
#include <thread>

namespace site {
namespace {

// Runs the main loop until the post has its result.
SiteConnection::PostResult PostAndWait(SoupPoster& poster, const std::string& address, const std::string& body) {
  std::optional<SiteConnection::PostResult> result;
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  poster.Post(address, body, [&](SiteConnection::PostResult got) {
    result = std::move(got);
    g_main_loop_quit(loop);
  });
  if (!result) g_main_loop_run(loop);
  g_main_loop_unref(loop);
  return *result;
}

TEST(SoupPoster, PostsTheBytesAndGivesTheAnswersStatus) {
  httplib::Server server;
  std::string received;
  std::string type;
  server.Post("/sendreplay.php", [&](const httplib::Request& request, httplib::Response& response) {
    received = request.body;
    type = request.get_header_value("Content-Type");
    response.status = request.get_param_value("punteggio") == "ABC" ? 200 : 400;
  });
  server.set_keep_alive_max_count(1);  // so that stop need not wait for an idle connection
  const int port = server.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  std::thread serving([&] { server.listen_after_bind(); });

  SoupPoster poster;
  const std::string base = "http://127.0.0.1:" + std::to_string(port) + "/sendreplay.php?punteggio=";
  const std::string replay("RPL\0\xFF", 5);
  const auto taken = PostAndWait(poster, base + "ABC", replay);
  EXPECT_EQ(taken.status, 200) << taken.failure;
  EXPECT_EQ(received, replay);
  EXPECT_EQ(type, "application/octet-stream");
  EXPECT_EQ(PostAndWait(poster, base + "XYZ", replay).status, 400);
  server.stop();
  serving.join();

  // Nobody listens there any more.
  const auto refused = PostAndWait(poster, base + "ABC", replay);
  EXPECT_EQ(refused.status, 0);
  EXPECT_FALSE(refused.failure.empty());
  EXPECT_EQ(PostAndWait(poster, "not an address", replay).status, 0);
}

}  // namespace
}  // namespace site
