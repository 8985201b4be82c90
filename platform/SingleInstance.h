#pragma once

// One running copy of a program per user: a lock file and a local socket.

#include <filesystem>
#include <string>

namespace platform {

// Keeps a program to one running copy per user. The first copy holds an
// exclusive lock on a file in its folder and listens on a local socket named
// after the program; a second copy finds the lock taken, asks the first copy
// through the socket to come to the front, and ends.
class SingleInstance {
 public:
  SingleInstance() = default;
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when this is the first copy; the claim lasts until destruction.
  bool Claim(const std::filesystem::path& lockFile, const std::string& name);

  // From a second copy: asks the first to raise its window.
  static bool AskFirstToRaise(const std::string& name);

  // In the first copy: whether a raise request arrived since the last call.
  bool RaiseRequested();

  // Raises the current backend's window when the claimed instance was asked
  // to; called once per pass of the main loop.
  static void ServeRaiseRequests();

 private:
  int lockFd_ = -1;
  int listenFd_ = -1;
};

}  // namespace platform
