// libFuzzer target: any bytes as the preference store's file. Whatever they are, the store
// must start (setting a damaged file aside), print what it holds as the state line does,
// save a change, and read that change back on the next start.

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "host/log.h"
#include "host/prefs_store.h"

namespace {

namespace fs = std::filesystem;

// In memory where there is such a folder: every save reaches the disk (fsync) first.
const fs::path& Folder() {
  static const fs::path folder = [] {
    const fs::path base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
    std::string pattern = (base / "upturn_prefs_fuzz_XXXXXX").string();
    if (!mkdtemp(pattern.data())) abort();
    return fs::path(pattern);
  }();
  return folder;
}

void Clear(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  host::Log::SetStderrEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& folder = Folder();
  Clear(folder);
  std::ofstream(folder / host::PrefsStore::kFileName, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  {
    host::PrefsStore store(folder.string());
    // What the state line prints of it, in the ordered form the driver uses.
    const std::string shown = nlohmann::ordered_json(store.saved()).dump();
    if (shown.empty() || !store.saved().is_object()) abort();
    store.SetInt("Draw3", 1);
    store.SetString("Locale", "nl");
    if (!store.Save()) abort();
    const nlohmann::json saved = store.saved();
    host::PrefsStore again(folder.string());
    if (again.saved() != saved || again.GetInt("Draw3", 0) != 1 ||
        again.GetString("Locale", "") != "nl")
      abort();
  }
  Clear(folder);
  return 0;
}
