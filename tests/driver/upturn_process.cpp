#include "upturn_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace driver_test {

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

std::vector<nlohmann::ordered_json> RunResult::Lines() const {
  std::vector<nlohmann::ordered_json> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    lines.push_back(nlohmann::ordered_json::parse(line));
  return lines;
}

std::vector<nlohmann::ordered_json> RunResult::States() const {
  std::vector<nlohmann::ordered_json> states;
  for (auto& line : Lines())
    if (!line.contains("error")) states.push_back(line);
  return states;
}

std::vector<std::string> RunResult::Errors() const {
  std::vector<std::string> errors;
  for (auto& line : Lines())
    if (line.contains("error")) errors.push_back(line["error"]);
  return errors;
}

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "upturn-driver-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

// Files rather than pipes: no deadlock however much either side writes.
RunResult RunUpturn(const std::vector<std::string>& args, const std::string& input,
                    const std::function<void()>& inChild) {
  TempFolder io;
  const std::string in = io.path() + "/in", out = io.path() + "/out", err = io.path() + "/err";
  std::ofstream(in, std::ios::binary) << input;
  std::vector<std::string> argv{UPTURN_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargs;
  for (auto& a : argv) cargs.push_back(a.data());
  cargs.push_back(nullptr);

  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    int fin = open(in.c_str(), O_RDONLY);
    int fout = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int ferr = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fin < 0 || fout < 0 || ferr < 0) _exit(127);
    dup2(fin, 0);
    dup2(fout, 1);
    dup2(ferr, 2);
    if (inChild) inChild();
    execv(cargs[0], cargs.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  RunResult r;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  r.out = ReadAll(out);
  r.err = ReadAll(err);
  return r;
}

RunResult RunHeadless(const std::string& script, std::vector<std::string> extraArgs,
                      const std::string& prefsFolder) {
  TempFolder fresh;
  std::vector<std::string> args{"--headless", "--prefs",
                                prefsFolder.empty() ? fresh.path() : prefsFolder};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  return RunUpturn(args, script);
}

}  // namespace driver_test
