/*
 * Starts the query program as a child process with its three standard streams redirected to files,
 * waits for it, and returns its exit status and what it wrote. Each run has its own temporary
 * directory, removed at the end. Because files take the place of pipes, the parent can wait first
 * and read afterwards: a child that writes megabytes never blocks on a full pipe.
 */
#include "program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

extern char** environ;

namespace velorin::testing {

namespace {

// A file that cannot be opened reads as empty.
std::string readAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

ProgramRun runQuery(const std::vector<std::string>& arguments, const std::string& input,
                    const char* outputPath, const char* locale) {
  // mkdtemp writes the unique name over the X's, so this must be a writable array.
  char directory[] = "/tmp/velorin-query-test-XXXXXX";
  if (mkdtemp(directory) == nullptr) throw std::runtime_error("mkdtemp failed");
  const std::string in = std::string(directory) + "/in";
  const std::string out = outputPath ? outputPath : std::string(directory) + "/out";
  const std::string err = std::string(directory) + "/err";
  // The temporary stream is closed at the end of this statement, so the input is complete before
  // the child opens it.
  std::ofstream(in, std::ios::binary) << input;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> argv{const_cast<char*>(VELORIN_QUERY_PROGRAM)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // The environment less every locale setting, then the one asked for.
  std::vector<std::string> variables;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string_view text(*variable);
    if (text.starts_with("LC_") || text.starts_with("LANG=") || text.starts_with("LANGUAGE=")) {
      continue;
    }
    variables.emplace_back(text);
  }
  variables.push_back(std::string("LC_ALL=") + locale);
  std::vector<char*> envp;
  // Pointers are taken only once the vector is complete, as growing it could move the strings.
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  pid_t pid;
  const int spawned =
      posix_spawn(&pid, VELORIN_QUERY_PROGRAM, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " VELORIN_QUERY_PROGRAM);
  int status;
  waitpid(pid, &status, 0);

  ProgramRun run;
  // A child killed by a signal gets 128 plus its number, as in a shell: SIGABRT, 6, gives 134.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (outputPath == nullptr) run.out = readAll(out);
  run.err = readAll(err);
  // A path given by the caller, such as /dev/full, is neither read nor removed; the empty string
  // stands in for it.
  for (const std::string& path : {in, outputPath ? std::string() : out, err}) {
    if (!path.empty()) std::remove(path.c_str());
  }
  // Works only on an empty directory, so it comes after the files are gone.
  rmdir(directory);
  return run;
}

}  // namespace velorin::testing
