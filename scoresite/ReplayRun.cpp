// The replayer's process: fork and exec without a shell, limits set in the
// child before exec, standard output read with a cap and a deadline, and the
// whole process group killed at the end, so that nothing it started outlives
// it.
#include "scoresite/ReplayRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A folder only this process may enter, removed with what it holds.
class PrivateFolder {
 public:
  PrivateFolder() {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "scoresite-replay-XXXXXX").string();
    if (!error && mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~PrivateFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  bool Made() const { return !path_.empty(); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() { Close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  void Reset(int fd) {
    Close();
    fd_ = fd;
  }
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

bool WriteWhole(const std::filesystem::path& file, std::string_view bytes) {
  Descriptor out(open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (out.Get() < 0) return false;
  while (!bytes.empty()) {
    const ssize_t n = write(out.Get(), bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Everything the child needs, made before the fork: after it, in a process
// with other threads, the child may make only async-signal-safe calls.
struct ChildPlan {
  std::vector<std::string> args;
  std::vector<std::string> environment;
  std::vector<char*> argv;
  std::vector<char*> envp;
  std::string folder;
  struct Limit {
    int resource;
    rlimit value;
  };
  std::vector<Limit> limits;
  int nullFd = -1;
  int outputFd = -1;
  int failureFd = -1;  // where the child writes errno if it cannot exec
  pid_t site = -1;

  void Point() {
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
  }
};

std::vector<ChildPlan::Limit> LimitsOf(const ReplayLimits& limits) {
  const auto exact = [](rlim_t value) { return rlimit{value, value}; };
  const auto cpu = static_cast<rlim_t>(limits.cpuTime.count());
  return {
      // SIGXCPU at the soft limit, SIGKILL a second later should it be caught.
      {RLIMIT_CPU, rlimit{cpu, cpu + 1}},
      {RLIMIT_AS, exact(limits.addressSpaceBytes)},
      {RLIMIT_FSIZE, exact(limits.fileSizeBytes)},
      {RLIMIT_NOFILE, exact(limits.openFiles)},
      {RLIMIT_CORE, exact(0)},
  };
}

[[noreturn]] void BecomeReplayer(const ChildPlan& plan) {
  setpgid(0, 0);
  // Should the site die, the replay dies with it rather than run to its limits.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != plan.site) _exit(127);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);  // the site blocks its stop signals in every thread
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigaction(SIGPIPE, &byDefault, nullptr);
  int failure = 0;
  if (dup2(plan.nullFd, STDIN_FILENO) < 0 || dup2(plan.outputFd, STDOUT_FILENO) < 0 ||
      dup2(plan.nullFd, STDERR_FILENO) < 0 || chdir(plan.folder.c_str()) != 0) {
    failure = errno;
  }
  // Keeps the failure pipe: it closes by itself on exec.
  if (failure == 0) close_range(3, static_cast<unsigned>(plan.failureFd) - 1, 0);
  if (failure == 0) close_range(static_cast<unsigned>(plan.failureFd) + 1, ~0U, 0);
  for (const ChildPlan::Limit& limit : plan.limits) {
    if (failure == 0 && setrlimit(limit.resource, &limit.value) != 0) failure = errno;
  }
  if (failure == 0) {
    execve(plan.argv[0], plan.argv.data(), plan.envp.data());
    failure = errno;
  }
  [[maybe_unused]] const ssize_t written = write(plan.failureFd, &failure, sizeof failure);
  _exit(127);
}

std::chrono::milliseconds Left(Clock::time_point deadline) {
  return std::max(std::chrono::milliseconds(0),
                  std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
}

// Reads the child's output until it ends, the limit is passed or the
// deadline comes; kExited when the child ended of itself (its status not yet
// known).
ReplayRun::End Watch(int output, int exited, Clock::time_point deadline, size_t limit, std::string& text) {
  bool outputOpen = true;
  for (;;) {
    pollfd ready[2] = {{exited, POLLIN, 0}, {outputOpen ? output : -1, POLLIN, 0}};
    const int n = poll(ready, 2, static_cast<int>(Left(deadline).count()));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return ReplayRun::End::kTimedOut;
    if (ready[1].revents != 0) {
      char buffer[16 * 1024];
      const ssize_t got = read(output, buffer, sizeof buffer);
      if (got > 0) {
        text.append(buffer, static_cast<size_t>(got));
        if (text.size() > limit) return ReplayRun::End::kOutputTooLong;
      } else if (got == 0 || errno != EINTR) {
        outputOpen = false;
      }
    }
    if (ready[0].revents != 0) return ReplayRun::End::kExited;
  }
}

// With the group killed, what the child wrote before it ended is still in
// the pipe: read it, up to the limit, unless something outside the group
// keeps the pipe open past the deadline.
void Drain(int output, Clock::time_point deadline, size_t limit, std::string& text) {
  while (text.size() <= limit) {
    pollfd ready{output, POLLIN, 0};
    const int n = poll(&ready, 1, static_cast<int>(Left(deadline).count()));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    char buffer[16 * 1024];
    const ssize_t got = read(output, buffer, sizeof buffer);
    if (got == 0 || (got < 0 && errno != EINTR)) return;
    if (got > 0) text.append(buffer, static_cast<size_t>(got));
  }
}

// Through syscall: this C library's <sys/pidfd.h> declares it without C linkage.
int OpenPidFd(pid_t pid) { return static_cast<int>(syscall(SYS_pidfd_open, pid, 0)); }

std::string ErrorText(int number) { return std::generic_category().message(number); }

ReplayRun NotStarted(const std::string& why) {
  ReplayRun run;
  run.end = ReplayRun::End::kNotStarted;
  run.error = why;
  return run;
}

}  // namespace

ReplayRun RunReplayer(const std::string& replayer, const std::string& pack, std::string_view replay,
                      const ReplayLimits& limits) {
  PrivateFolder folder;
  if (!folder.Made()) return NotStarted("impossibile creare una cartella temporanea: " + ErrorText(errno));
  const std::filesystem::path replayFile = folder.Path() / "match.rpl";
  const std::filesystem::path workFolder = folder.Path() / "work";
  std::error_code madeError;
  if (!WriteWhole(replayFile, replay) || !std::filesystem::create_directory(workFolder, madeError)) {
    return NotStarted("impossibile scrivere la partita in " + folder.Path().string());
  }

  int outputEnds[2];
  int failureEnds[2];
  if (pipe2(outputEnds, O_CLOEXEC) != 0) return NotStarted(ErrorText(errno));
  Descriptor output(outputEnds[0]);
  Descriptor childOutput(outputEnds[1]);
  if (pipe2(failureEnds, O_CLOEXEC) != 0) return NotStarted(ErrorText(errno));
  Descriptor failure(failureEnds[0]);
  Descriptor childFailure(failureEnds[1]);
  Descriptor null(open("/dev/null", O_RDWR | O_CLOEXEC));
  if (null.Get() < 0) return NotStarted(ErrorText(errno));

  ChildPlan plan;
  plan.args = {replayer, "--pack", pack, "--replay", replayFile.string()};
  const std::string work = workFolder.string();
  plan.environment = {"PATH=/usr/local/bin:/usr/bin:/bin", "LC_ALL=C.UTF-8", "HOME=" + work, "TMPDIR=" + work};
  plan.Point();
  plan.folder = work;
  plan.limits = LimitsOf(limits);
  plan.nullFd = null.Get();
  plan.outputFd = childOutput.Get();
  plan.failureFd = childFailure.Get();
  plan.site = getpid();

  const auto deadline = Clock::now() + limits.wallTime;
  const pid_t pid = fork();
  if (pid < 0) return NotStarted(ErrorText(errno));
  if (pid == 0) BecomeReplayer(plan);
  setpgid(pid, pid);  // as the child does, so that the group exists whichever runs first
  childOutput.Close();
  childFailure.Close();

  ReplayRun run;
  int childErrno = 0;
  ssize_t got;
  do {
    got = read(failure.Get(), &childErrno, sizeof childErrno);
  } while (got < 0 && errno == EINTR);
  // The process is not reaped before the group is killed, so its id, and the
  // group's, cannot be taken by another meanwhile.
  Descriptor exited(OpenPidFd(pid));
  if (got == sizeof childErrno) {
    run = NotStarted(replayer + ": " + ErrorText(childErrno));
  } else if (exited.Get() < 0) {
    run = NotStarted(ErrorText(errno));
  } else {
    run.end = Watch(output.Get(), exited.Get(), deadline, limits.outputBytes, run.output);
  }
  kill(-pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (run.end != ReplayRun::End::kExited) return run;

  Drain(output.Get(), deadline, limits.outputBytes, run.output);
  if (run.output.size() > limits.outputBytes) {
    run.end = ReplayRun::End::kOutputTooLong;
  } else if (WIFEXITED(status)) {
    run.status = WEXITSTATUS(status);
  } else {
    run.end = ReplayRun::End::kSignalled;
    run.status = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }
  return run;
}
