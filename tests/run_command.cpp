// Running a program with its streams captured through pipes, read together
// so that neither can fill up while the other is read.
#include "run_command.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

extern char** environ;

namespace {

std::vector<char*> pointers(const std::vector<std::string>& texts) {
  std::vector<char*> p;
  for (const std::string& t : texts)
    p.push_back(const_cast<char*>(t.c_str()));
  p.push_back(nullptr);
  return p;
}

// Puts `path`, or the pipe's write end when there is no path, on `fd`.
// Runs in the child between fork and exec: system calls only.
void redirect(int fd, const char* path, int flags, const int pipeFds[2]) {
  if (path) {
    const int file = open(path, flags, 0644);
    if (file < 0) _exit(126);
    dup2(file, fd);
    close(file);
  } else if (pipeFds) {
    dup2(pipeFds[1], fd);
  }
}

// Puts on `fd` a pipe whose read end is closed: a write to it fails with
// EPIPE, or ends the writer by SIGPIPE unless it ignores that signal.
void readerGone(int fd) {
  int ends[2];
  if (pipe(ends) != 0) _exit(126);
  close(ends[0]);
  dup2(ends[1], fd);
  close(ends[1]);
}

[[noreturn]] void child(const Invocation& run, const std::vector<char*>& argv,
                        const std::vector<char*>& envp, const int out[2], const int err[2]) {
  redirect(0, run.stdinFrom.empty() ? nullptr : run.stdinFrom.c_str(), O_RDONLY, nullptr);
  redirect(1, run.stdoutTo.empty() ? nullptr : run.stdoutTo.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
           out);
  redirect(2, run.stderrTo.empty() ? nullptr : run.stderrTo.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
           err);
  if (run.stdoutClosed) readerGone(1);
  if (run.stderrClosed) readerGone(2);
  // As a shell starts it, whatever this process does with the signal.
  signal(SIGPIPE, SIG_DFL);
  if (run.fileSizeLimit >= 0) {
    signal(SIGXFSZ, SIG_IGN);  // a write beyond the limit then fails with EFBIG
    const rlimit limit{static_cast<rlim_t>(run.fileSizeLimit),
                       static_cast<rlim_t>(run.fileSizeLimit)};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  execve(argv[0], argv.data(), envp.data());
  _exit(127);
}

// Reads both pipes to their ends.
void drain(int outFd, int errFd, CommandResult& r) {
  pollfd fds[] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* into[] = {&r.out, &r.err};
  char buf[1 << 16];
  for (int open = 2; open > 0;) {
    if (poll(fds, 2, -1) < 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        into[i]->append(buf, static_cast<std::size_t>(n));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
}

}  // namespace

CommandResult runCommand(const Invocation& run) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    env.emplace_back(*e);
  env.insert(env.end(), run.env.begin(), run.env.end());
  const std::vector<char*> argv = pointers(run.argv), envp = pointers(env);
  // Close-on-exec, so that a child started meanwhile by another thread
  // does not hold these pipes open.
  int out[2], err[2];
  if (pipe2(out, O_CLOEXEC) != 0) return {};
  if (pipe2(err, O_CLOEXEC) != 0) {
    close(out[0]), close(out[1]);
    return {};
  }
  const pid_t pid = fork();
  if (pid == 0) child(run, argv, envp, out, err);
  close(out[1]), close(err[1]);
  CommandResult r;
  drain(out[0], err[0], r);
  int status = 0;
  waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return r;
}

CommandResult runCommand(const std::vector<std::string>& argv, const char* stdoutPath) {
  Invocation run;
  run.argv = argv;
  if (stdoutPath) run.stdoutTo = stdoutPath;
  return runCommand(run);
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

namespace {

std::filesystem::path freshDir() {
  static std::atomic<int> made{0};
  return std::filesystem::temp_directory_path() /
         ("aliasclasses_test_" + std::to_string(getpid()) + "_" + std::to_string(made++));
}

}  // namespace

TempFile::TempFile(const std::string& name, const std::string& content)
    : dir_(freshDir()), path_(dir_ / name) {
  std::filesystem::create_directories(dir_);
  std::ofstream(path_, std::ios::binary)
      .write(content.data(), static_cast<std::streamsize>(content.size()));
}

TempFile::~TempFile() { std::filesystem::remove_all(dir_); }
