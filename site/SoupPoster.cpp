/*
 * Sends HTTP posts asynchronously through one libsoup session and reports the outcome as a status
 * or a failure text. Post starts the request and returns; OnPostFinished later receives the
 * PostCall that carries the callback and the message. Destroying the poster cancels what is under
 * way, and the finish handler then drops the callback instead of running it.
 */
#include "site/SoupPoster.h"

#include <libsoup/soup.h>

#include <exception>
#include <iostream>
#include <memory>
#include <utility>

namespace site {
namespace {

// Owns the message reference that soup_message_new returned, so the message lives until its status
// has been read.
struct PostCall {
  std::function<void(SiteConnection::PostResult)> done;
  SoupMessage* message;
  ~PostCall() { g_object_unref(message); }
};

void OnPostFinished(GObject* source, GAsyncResult* result, gpointer data) {
  // Takes ownership back from Post, so that every way out frees the call.
  std::unique_ptr<PostCall> call(static_cast<PostCall*>(data));
  GError* error = nullptr;
  GBytes* answer = soup_session_send_and_read_finish(SOUP_SESSION(source), result, &error);
  SiteConnection::PostResult outcome;
  if (answer != nullptr) {
    outcome.status = static_cast<int>(soup_message_get_status(call->message));
    g_bytes_unref(answer);
  } else {
    // Has to be tested before g_clear_error frees the error.
    const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    outcome.failure = error != nullptr ? error->message : "no answer";
    g_clear_error(&error);
    if (cancelled) return;  // the poster is gone, and what the callback would reach with it
  }
  // Exceptions must not cross GLib's C frames.
  try {
    call->done(std::move(outcome));
  } catch (const std::exception& failure) {
    std::cerr << "NuvoSite: " << failure.what() << '\n';
  }
}

}  // namespace

SoupPoster::SoupPoster()
    : session_(soup_session_new_with_options("timeout", kTimeoutSeconds, nullptr)), cancellable_(g_cancellable_new()) {}

SoupPoster::~SoupPoster() {
  g_cancellable_cancel(cancellable_);
  g_object_unref(cancellable_);
  g_object_unref(session_);
}

void SoupPoster::Post(const std::string& address, const std::string& body,
                      std::function<void(SiteConnection::PostResult)> done) {
  SoupMessage* message = soup_message_new("POST", address.c_str());
  if (message == nullptr) {
    // Here done runs before Post returns, so callers must be ready for that.
    done({0, "not an address to post to: " + address});
    return;
  }
  GBytes* bytes = g_bytes_new(body.data(), body.size());
  soup_message_set_request_body_from_bytes(message, "application/octet-stream", bytes);
  g_bytes_unref(bytes);
  soup_session_send_and_read_async(session_, message, G_PRIORITY_DEFAULT, cancellable_, OnPostFinished,
                                   new PostCall{std::move(done), message});
}

}  // namespace site
