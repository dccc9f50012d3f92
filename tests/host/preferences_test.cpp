// The preference store: persistence, atomic saves and damaged files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "host/preferences.h"
#include "host/prefs_store.h"
#include "host_test_support.h"

namespace host_test {
namespace {

namespace fs = std::filesystem;
using host::Preferences;
using ::testing::HasSubstr;

// Reads the whole file, embedded NUL bytes included, which the byte-for-byte comparison of damaged
// stores needs. A file that cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Names only, without descending into subfolders. They are sorted because a directory iterator
// promises no order.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> out;
  for (auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// Every test builds its own HeadlessBackend on the one temporary folder, so ending one backend and
// building the next plays a restart of the game. The sink is added before any backend exists, so
// errors logged while the store is loaded are caught too.
class PreferencesTest : public ::testing::Test {
 protected:
  PreferencesTest() {
    host::Log::SetStderrEnabled(false);
    // The callback holds `this`, so the destructor has to remove it before `errors` is destroyed.
    sink = host::Log::AddSink([this](host::LogLevel l, const std::string& m) {
      if (l == host::LogLevel::Error) errors.push_back(m);
    });
  }
  ~PreferencesTest() override {
    host::Log::RemoveSink(sink);
    // The setting is static and would otherwise carry over into later tests of the same process.
    host::Log::SetStderrEnabled(true);
  }
  fs::path StorePath() const { return folder.path() / host::PrefsStore::kFileName; }
  // The unnamed stream is closed at the end of the statement, so the text is in the file before a
  // backend reads it. The string is written by its length, so NUL bytes inside it survive.
  void WriteStore(const std::string& text) const { std::ofstream(StorePath()) << text; }

  TempFolder folder;
  std::vector<std::string> errors;
  int sink = 0;
};

TEST_F(PreferencesTest, ValuesSurviveARestart) {
  {
    // This scope is the first run of the game; the backend below it is the second and knows only
    // what the file holds.
    host::HeadlessBackend h(OptionsIn(folder));
    EXPECT_FALSE(Preferences::HasKey("Draw3"));
    Preferences::SetInt("Draw3", 1);
    Preferences::SetString("Locale", "Korean");
    Preferences::SetInt("Gone", 5);
    // Set and deleted before the save, so the key must be missing after the restart.
    Preferences::DeleteKey("Gone");
    EXPECT_TRUE(Preferences::Save());
    // SavedJson is compact, with no space after the colon, unlike the file on disk, which the next
    // test searches for "\"SoundEnabled\": 1".
    EXPECT_THAT(Preferences::SavedJson(), HasSubstr("\"Locale\":\"Korean\""));
  }
  host::HeadlessBackend h(OptionsIn(folder));
  EXPECT_EQ(Preferences::GetInt("Draw3"), 1);
  EXPECT_EQ(Preferences::GetString("Locale"), "Korean");
  EXPECT_FALSE(Preferences::HasKey("Gone"));
  // A value of the other type reads as the fallback.
  EXPECT_EQ(Preferences::GetInt("Locale", -1), -1);
  EXPECT_EQ(Preferences::GetString("Draw3", "none"), "none");
  EXPECT_TRUE(errors.empty());
}

// Saves once, makes the second save fail part of the way, then restarts to see which state
// survived.
TEST_F(PreferencesTest, AnInterruptedSaveLeavesTheStoreAsItWas) {
  {
    host::HeadlessBackend h(OptionsIn(folder));
    Preferences::SetInt("SoundEnabled", 1);
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetInt("SoundEnabled", 0);
    // At 500 characters the new store is far longer than the 20 given to FailNextSaveAfter, so the
    // save cannot be complete when it fails.
    Preferences::SetString("Stat1card", std::string(500, 'x'));
    h.engine().preferencesStore().FailNextSaveAfter(20);
    EXPECT_FALSE(Preferences::Save());
  }
  // Still the value of the first save: the 0 set since then exists only in memory and is lost with
  // the backend.
  EXPECT_THAT(ReadAll(StorePath()), HasSubstr("\"SoundEnabled\": 1"));
  ASSERT_EQ(Entries(folder.path()).size(), 2u);  // and the half-written temporary file
  host::HeadlessBackend h(OptionsIn(folder));
  EXPECT_EQ(Preferences::GetInt("SoundEnabled"), 1);
  EXPECT_FALSE(Preferences::HasKey("Stat1card"));
  // The temporary file is gone at the start, not left until the next save.
  EXPECT_THAT(Entries(folder.path()), ::testing::ElementsAre(host::PrefsStore::kFileName));
  // The failure was meant for one save only; the next run saves normally and leaves no temporary
  // file.
  Preferences::SetInt("SoundEnabled", 0);
  EXPECT_TRUE(Preferences::Save());
  EXPECT_THAT(Entries(folder.path()), ::testing::ElementsAre(host::PrefsStore::kFileName));
}

// Whatever stands at a temporary file's name (a planted link, a folder, a kill's leftover)
// is never written through or over: each save creates a file of its own name. At the next
// start the leftovers go (a link as a link) and a folder is left where it is.
TEST_F(PreferencesTest, TemporaryFilesAreCreatedNewAndNeverWrittenThroughALink) {
  const fs::path store = folder.path() / "store";
  fs::create_directories(store);
  auto options = OptionsIn(folder);
  options.config.prefsFolder = store.string();
  const fs::path target = folder.path() / "elsewhere.json";
  std::ofstream(target) << "not the game's";
  const std::string stem = (store / host::PrefsStore::kFileName).string() + ".tmp";
  fs::create_symlink(target, stem);
  fs::create_symlink(target, stem + "-1-00000000");
  fs::create_directories(stem + "-2-00000000");
  {
    host::HeadlessBackend h(options);
    EXPECT_FALSE(Preferences::HasKey("Draw3"));
    EXPECT_THAT(Entries(store), ::testing::ElementsAre("prefs.json.tmp-2-00000000"));
    fs::create_symlink(target, stem);  // planted while the game runs
    for (int value : {1, 0, 1}) {
      Preferences::SetInt("Draw3", value);
      ASSERT_TRUE(Preferences::Save());
    }
    // A save cut short leaves its temporary file, named after this process.
    Preferences::SetInt("Draw3", 0);
    h.engine().preferencesStore().FailNextSaveAfter(3);
    EXPECT_FALSE(Preferences::Save());
  }
  EXPECT_EQ(ReadAll(target), "not the game's");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(store / "prefs.json")));
  EXPECT_THAT(ReadAll(store / "prefs.json"), HasSubstr("\"Draw3\": 1"));
  const std::string mine = "prefs.json.tmp-" + std::to_string(::getpid()) + "-";
  EXPECT_THAT(Entries(store), ::testing::UnorderedElementsAre("prefs.json", "prefs.json.tmp",
                                                              ::testing::StartsWith(mine),
                                                              "prefs.json.tmp-2-00000000"));
  host::HeadlessBackend h(options);
  EXPECT_EQ(Preferences::GetInt("Draw3"), 1);
  EXPECT_THAT(Entries(store), ::testing::ElementsAre("prefs.json", "prefs.json.tmp-2-00000000"));
  EXPECT_EQ(ReadAll(target), "not the game's");
}

TEST_F(PreferencesTest, ADamagedStoreIsSetAsideAndTheGameStartsFromDefaults) {
  // The text with a NUL needs its length spelled out: 11 bytes of object, 1 NUL and 7 of "garbage"
  // make 19. Without it the string would end at the NUL and be a valid store.
  const std::string damagedStores[] = {
      "{\"Draw3\": 1",
      "[1, 2]",
      "\x01\x02garbage",
      // Not exactly one JSON object: something follows it.
      "{\"Draw3\":1} garbage",
      std::string("{\"Draw3\":1}\0garbage", 19),
      "{\"Draw3\":1}{}",
      // Nested far deeper than any store: reading or printing it would recurse as deep.
      "{\"Draw3\":" + std::string(50000, '[') + std::string(50000, ']') + "}",
  };
  for (const std::string& damaged : damagedStores) {
    // Cut to 40 characters because the nested text is over 100,000 long.
    SCOPED_TRACE(damaged.substr(0, 40));
    // All cases share one folder and one error list, so both are emptied first; leftovers would
    // spoil the counts below.
    for (auto& e : fs::directory_iterator(folder.path())) fs::remove(e.path());
    errors.clear();
    WriteStore(damaged);
    host::HeadlessBackend h(OptionsIn(folder));
    // Several of the texts begin with a complete object holding Draw3, and even then nothing may
    // be taken from it.
    EXPECT_FALSE(Preferences::HasKey("Draw3"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("damaged"));
    // The player's file is kept under another name, byte for byte.
    const auto names = Entries(folder.path());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_THAT(names[0], HasSubstr("prefs.json.damaged-"));
    EXPECT_EQ(ReadAll(folder.path() / names[0]), damaged);
    Preferences::SetInt("Draw3", 0);
    EXPECT_TRUE(Preferences::Save());
    // The damaged file and the newly saved store, side by side.
    EXPECT_EQ(Entries(folder.path()).size(), 2u);
  }
}

// What stands at the store's name but is no regular file of a sane size is not read (a FIFO
// would block the start for ever, a link to /dev/zero read without end): it is moved aside
// as it is, and the game starts from defaults and saves a new store.
TEST_F(PreferencesTest, AStoreThatIsNoRegularFileOrIsHugeIsSetAsideUnread) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* why;
  };
  const Case cases[] = {
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "not a regular file"},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       "it is a link"},
      {"a file over 4 MB",
       [](const fs::path& p) {
         std::ofstream(p) << "{\"k\": \"" << std::string(host::PrefsStore::kMaxBytes, 'x') << "\"}";
       },
       "larger than 4 MB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (auto& e : fs::directory_iterator(folder.path())) fs::remove(e.path());
    errors.clear();
    c.make(StorePath());
    const auto kind = fs::symlink_status(StorePath()).type();
    host::HeadlessBackend h(OptionsIn(folder));
    EXPECT_FALSE(Preferences::HasKey("k"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr(c.why));
    const auto names = Entries(folder.path());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_THAT(names[0], HasSubstr("prefs.json.damaged-"));
    EXPECT_EQ(fs::symlink_status(folder.path() / names[0]).type(), kind);
    Preferences::SetInt("Draw3", 1);
    EXPECT_TRUE(Preferences::Save());
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(StorePath())));
  }
}

// Saved() shows the store as last loaded or saved, while SetInt changes only the live values until
// Save() succeeds.
TEST_F(PreferencesTest, TheSavedStoreIsKeptAsJsonAndChangesOnlyWithASave) {
  WriteStore("{\"Draw3\": 1, \"Locale\": \"nl\"}");
  host::HeadlessBackend h(OptionsIn(folder));
  EXPECT_EQ(Preferences::Saved(), nlohmann::json({{"Draw3", 1}, {"Locale", "nl"}}));
  Preferences::SetInt("Draw3", 0);
  EXPECT_EQ(Preferences::Saved()["Draw3"], 1);
  ASSERT_TRUE(Preferences::Save());
  EXPECT_EQ(Preferences::Saved()["Draw3"], 0);
  EXPECT_EQ(Preferences::SavedJson(), Preferences::Saved().dump());
}

// Two starts in quick succession each set a store aside, so the second name has to differ from the
// first even when there is hardly any time between them.
TEST_F(PreferencesTest, SetAsideStoresNeverReplaceEachOther) {
  for (const std::string damaged : {"first {", "second ["}) {
    WriteStore(damaged);
    host::HeadlessBackend h(OptionsIn(folder));
    EXPECT_FALSE(Preferences::HasKey("x"));
  }
  std::vector<std::string> kept;
  // The exact names are not known here, so the files are compared by content, sorted because the
  // order of names need not match that of contents.
  for (const auto& name : Entries(folder.path())) kept.push_back(ReadAll(folder.path() / name));
  std::sort(kept.begin(), kept.end());
  EXPECT_THAT(kept, ::testing::ElementsAre("first {", "second ["));
}

TEST_F(PreferencesTest, AnUnreadableStoreIsSetAside) {
  // A folder with something in it stands at the store's name. It cannot be read as a file, but it
  // can still be renamed.
  fs::create_directories(StorePath() / "inside");
  host::HeadlessBackend h(OptionsIn(folder));
  EXPECT_FALSE(Preferences::HasKey("Draw3"));
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_FALSE(fs::exists(StorePath()));
  Preferences::SetInt("Draw3", 1);
  EXPECT_TRUE(Preferences::Save());
  EXPECT_EQ(Entries(folder.path()).size(), 2u);
}

TEST_F(PreferencesTest, AStoreThatCannotBeSetAsideIsNeverOverwritten) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may rename in a read-only folder";
  // The store is a folder: it cannot be read as a file, and renaming it away is refused
  // because its parent is read-only.
  const fs::path parent = folder.path() / "locked";
  fs::create_directories(parent / host::PrefsStore::kFileName);
  // Without write permission on the parent, nothing in it can be renamed, created or removed.
  fs::permissions(parent, fs::perms::owner_read | fs::perms::owner_exec);
  auto options = OptionsIn(folder);
  options.config.prefsFolder = parent.string();
  {
    host::HeadlessBackend h(options);
    Preferences::SetInt("Draw3", 1);
    // The result is kept and the permissions are given back before the checks, so the folder can
    // be changed and removed again whatever they find.
    const bool saved = Preferences::Save();
    fs::permissions(parent, fs::perms::owner_all);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(h.engine().preferencesStore().writable());
  }
  EXPECT_TRUE(fs::is_directory(parent / host::PrefsStore::kFileName));
  // At least one error for the start and one for the refused save.
  EXPECT_GE(errors.size(), 2u);
}

TEST(PrefsStoreFolder, DefaultsToTheUsersDataFolder) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // Copied, because the pointer from getenv may no longer be valid once the variable is changed.
  const std::string saved = oldXdg ? oldXdg : "";
  ::setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
  EXPECT_EQ(host::PrefsStore::DefaultFolder(), "/tmp/xdg-test/upturn");
  ::unsetenv("XDG_DATA_HOME");
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  if (!home.empty()) {
    // With XDG_DATA_HOME unset, the folder falls back to the usual place under the home folder.
    EXPECT_EQ(host::PrefsStore::DefaultFolder(), home + "/.local/share/upturn");
  }
  // A variable that was not set at the start stays unset.
  if (oldXdg) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

}  // namespace
}  // namespace host_test
