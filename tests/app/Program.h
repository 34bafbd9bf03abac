// Runs the artillero program itself, as a player's shell would, for the tests of what it does
// with bad input and of what survives when it is killed.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

class Program {
 public:
  // Starts the program with `args`; what it prints goes to `output` (nothing when empty).
  explicit Program(const std::vector<std::string>& args, const std::string& output = "") {
    std::vector<std::string> all{ARTILLERO_PROGRAM};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const std::string to = output.empty() ? "/dev/null" : output;
    posix_spawn_file_actions_addopen(&files, 1, to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&files);
  }
  ~Program() {
    if (pid_ > 0 && !done_) Kill();
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  bool started() const { return pid_ > 0; }
  // The most memory the program held at once, once it has ended (Wait).
  long maxResidentKb() const { return maxResidentKb_; }

  // The exit code, or -1 when the program had to be killed after `limit` (it hung) or died by a
  // signal.
  int Wait(std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      int status = 0;
      rusage used{};
      if (::wait4(pid_, &status, WNOHANG, &used) == pid_) {
        done_ = true;
        maxResidentKb_ = used.ru_maxrss;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    Kill();
    return -1;
  }
  void Kill() {
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    done_ = true;
  }

 private:
  pid_t pid_ = -1;
  bool done_ = false;
  long maxResidentKb_ = 0;
};
