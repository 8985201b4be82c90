#include "platform/Process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include <gio/gio.h>

namespace platform {

namespace {

[[noreturn]] void ExecChild(const std::filesystem::path& program, const std::vector<std::string>& args,
                            const std::filesystem::path& folder, int errorPipe) {
  std::vector<char*> argv;
  std::string name = program.string();
  argv.push_back(name.data());
  std::vector<std::string> copies = args;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  if (folder.empty() || chdir(folder.c_str()) == 0) execvp(argv[0], argv.data());
  const int error = errno;
  (void)!write(errorPipe, &error, sizeof error);
  _exit(127);
}

}  // namespace

bool StartDetached(const std::filesystem::path& program, const std::vector<std::string>& args,
                   const std::filesystem::path& folder) {
  // The exec's failure comes back through a pipe that closes on a successful exec.
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return false;

  // Fork twice: the middle child exits at once, so the program becomes a child
  // of init and is reaped there, while we wait only for the middle one.
  const pid_t middle = fork();
  if (middle < 0) {
    close(pipeFds[0]);
    close(pipeFds[1]);
    return false;
  }
  if (middle == 0) {
    close(pipeFds[0]);
    setsid();
    const pid_t child = fork();
    if (child == 0) ExecChild(program, args, folder, pipeFds[1]);
    _exit(child < 0 ? 1 : 0);
  }
  close(pipeFds[1]);
  int status = 0;
  waitpid(middle, &status, 0);
  int error = 0;
  const ssize_t got = read(pipeFds[0], &error, sizeof error);
  close(pipeFds[0]);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
}

bool OpenDocument(const std::filesystem::path& document) {
  std::error_code missing;
  if (!std::filesystem::is_regular_file(document, missing)) return false;
  GFile* file = g_file_new_for_path(std::filesystem::absolute(document).c_str());
  char* uri = g_file_get_uri(file);
  GError* error = nullptr;
  const bool opened = g_app_info_launch_default_for_uri(uri, nullptr, &error);
  if (error) g_error_free(error);
  g_free(uri);
  g_object_unref(file);
  return opened;
}

}  // namespace platform
