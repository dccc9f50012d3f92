#pragma once
// Runs the real `upturn` binary with arguments and a script on standard input.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace driver_test {

struct RunResult {
  int status = -1;  // exit status; -1 when it did not exit normally
  int signal = 0;   // the signal that ended it, if one did
  std::string out;
  std::string err;
  // The standard output, one parsed JSON value per line (throws on a line that is not JSON).
  std::vector<nlohmann::ordered_json> Lines() const;
  // The state lines only.
  std::vector<nlohmann::ordered_json> States() const;
  std::vector<std::string> Errors() const;
};

// inChild runs in the child just before the binary starts (limits, environment, folder).
RunResult RunUpturn(const std::vector<std::string>& args, const std::string& input = "",
                    const std::function<void()>& inChild = {});

// A fresh empty folder, removed with everything in it when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Runs headless with a fresh preference folder (or the given one) and the script.
RunResult RunHeadless(const std::string& script, std::vector<std::string> extraArgs = {},
                      const std::string& prefsFolder = "");

// Names the cases of a table after their `name` field.
struct CaseName {
  template <class P>
  std::string operator()(const testing::TestParamInfo<P>& param) const {
    return param.param.name;
  }
};

}  // namespace driver_test
