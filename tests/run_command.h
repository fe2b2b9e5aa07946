// What the tests of the built command share: running it (or any program)
// with its streams captured or sent to files, under limits, and the files
// around it: reading one whole, a temporary one.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct CommandResult {
  int status = -1;  // the exit status, or -1 when it did not exit normally
  int signal = 0;   // the signal that ended it, when one did
  std::string out, err;
};

// One run: the arguments, and what the program finds around it.
struct Invocation {
  std::vector<std::string> argv;  // argv[0] is the program's path
  std::vector<std::string> env;   // NAME=VALUE, added to this process's environment
  std::string stdinFrom;          // a file for standard input; empty: this process's
  std::string stdoutTo;           // a file for standard output; empty: captured
  std::string stderrTo;           // a file for standard error; empty: captured
  long long fileSizeLimit = -1;   // when >= 0: RLIMIT_FSIZE in bytes, SIGXFSZ ignored
  bool stdoutClosed = false;      // standard output a pipe whose reader has gone
  bool stderrClosed = false;      // standard error the same
};

// Safe to call from several threads at once.
CommandResult runCommand(const Invocation& run);

// `stdoutPath`, when given, receives standard output instead of it being captured.
CommandResult runCommand(const std::vector<std::string>& argv, const char* stdoutPath = nullptr);

std::string readFile(const std::filesystem::path& path);

// A file in a directory of its own, removed with it at the end.
class TempFile {
 public:
  TempFile(const std::string& name, const std::string& content);
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  const std::filesystem::path& dir() const { return dir_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path dir_, path_;
};
