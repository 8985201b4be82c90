/*
 * A non-blocking file lock decides which copy is first; the abstract socket only carries requests
 * to that copy. Claim takes the lock, opens the socket and records the instance in claimed, which
 * ServeRaiseRequests polls. AskFirstToRaise must get the same name as Claim, since both build the
 * address from it and the user id.
 */
#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "platform/Backend.h"

namespace platform {

namespace {

// The instance whose claim succeeded, if any: the one that serves requests.
SingleInstance* claimed = nullptr;

// An abstract local socket (no file) per user, named after the program.
socklen_t SocketAddress(const std::string& name, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  const std::string id = name + "." + std::to_string(getuid());
  const size_t length = std::min(id.size(), sizeof address.sun_path - 1);
  std::memcpy(address.sun_path + 1, id.data(), length);  // sun_path[0] = 0: abstract
  // An abstract name is measured by length, not ended by a zero, so unused bytes must not count:
  // "Nuvo.1000" gives 2 + 1 + 9 = 12.
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
}

// Abstract sockets have no file permissions, so the kernel's record of the peer's user id is
// compared instead.
bool SameUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid();
}

}  // namespace

SingleInstance::~SingleInstance() {
  if (claimed == this) claimed = nullptr;
  if (listenFd_ >= 0) close(listenFd_);
  if (lockFd_ >= 0) close(lockFd_);  // closing releases the lock
}

bool SingleInstance::Claim(const std::filesystem::path& lockFile, const std::string& name) {
  lockFd_ = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lockFd_ < 0) return true;  // an unwritable folder must not keep the game from starting
  if (flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    close(lockFd_);
    lockFd_ = -1;
    return false;
  }
  listenFd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  sockaddr_un address;
  const socklen_t length = SocketAddress(name, address);
  // Without a socket the claim still stands on the lock; RaiseRequested then just returns false.
  if (listenFd_ >= 0 &&
      (bind(listenFd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(listenFd_, 4) != 0)) {
    close(listenFd_);
    listenFd_ = -1;
  }
  claimed = this;
  return true;
}

bool SingleInstance::AskFirstToRaise(const std::string& name) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un address;
  const socklen_t length = SocketAddress(name, address);
  const bool sent = connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 && write(fd, "raise", 5) == 5;
  close(fd);
  return sent;
}

bool SingleInstance::RaiseRequested() {
  if (listenFd_ < 0) return false;
  bool requested = false;
  // The listening socket does not block, so accept4 fails once the queue is empty; several waiting
  // connections become one raise. The connection itself is the request: its bytes are not read.
  for (int client; (client = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
    requested = requested || SameUser(client);
    close(client);
  }
  return requested;
}

void SingleInstance::ServeRaiseRequests() {
  if (claimed && claimed->RaiseRequested()) CurrentBackend().Raise();
}

}  // namespace platform
