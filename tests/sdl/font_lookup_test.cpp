// Fonts come from fontconfig, wherever the system keeps them: with a configuration that
// knows only a temporary folder of oddly named copies, the lookup finds exactly those.

#include "host/sdl/font_lookup.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// These files serve only as sources for the copies; the lookup must return the copies.
const fs::path kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const fs::path kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const fs::path kDroid = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

// Puts three fonts in a private folder and makes it the only one fontconfig knows for the length
// of a test.
class FontLookup : public testing::Test {
 protected:
  void SetUp() override {
    // A skip leaves SetUp while dir_ is still empty, which tells TearDown there is nothing to
    // undo.
    for (const fs::path& f : {kDejaVu, kDejaVuBold, kDroid})
      if (!fs::exists(f)) GTEST_SKIP() << f << " is not installed";
    // The process id keeps parallel runs apart. Tests in one process share the name, so each must
    // remove the folder, or the next copy_file would fail.
    dir_ = fs::temp_directory_path() / ("upturn-fonts-" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "fonts" / "cjk");
    // The new names say nothing about family or weight, so the fonts can be told apart only by
    // their contents.
    fs::copy_file(kDejaVu, dir_ / "fonts" / "face.ttf");
    fs::copy_file(kDejaVuBold, dir_ / "fonts" / "face-heavy.ttf");
    fs::copy_file(kDroid, dir_ / "fonts" / "cjk" / "glyphs.ttf");
    // The cache goes into the same folder and is removed with it. The stream closes at the end of
    // the statement, before the file is loaded.
    std::ofstream(dir_ / "fonts.conf")
        << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>"
        << "<dir>" << (dir_ / "fonts").string() << "</dir>"
        << "<cachedir>" << (dir_ / "cache").string() << "</cachedir></fontconfig>\n";
    UseConfig((dir_ / "fonts.conf").c_str());
  }
  void TearDown() override {
    if (dir_.empty()) return;
    // Back to the system's configuration before the files of this one are deleted.
    UseConfig(nullptr);
    fs::remove_all(dir_);
  }
  // The variable has to be set first, because loading the configuration reads it. Null restores
  // the default.
  static void UseConfig(const char* file) {
    if (file)
      setenv("FONTCONFIG_FILE", file, 1);
    else
      unsetenv("FONTCONFIG_FILE");
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcConfigSetCurrent(config);
    FcConfigDestroy(config);  // the current configuration holds its own reference
  }
  std::string In(const std::string& relative) const { return (dir_ / "fonts" / relative).string(); }
  fs::path dir_;
};

TEST_F(FontLookup, FindsTheFaceItsBoldAndTheCjkFontWhereverTheyAre) {
  host::sdl::FontFiles files = host::sdl::SystemFontFiles();
  EXPECT_EQ(files.regular, In("face.ttf"));
  EXPECT_EQ(files.bold, In("face-heavy.ttf"));
  EXPECT_EQ(files.fallback, In("cjk/glyphs.ttf"));
}

TEST_F(FontLookup, AGlyphIsLookedUpByWhatHasIt) {
  EXPECT_EQ(host::sdl::FontFileWithGlyph(0x3042, false), In("cjk/glyphs.ttf")) << "kana";
  EXPECT_EQ(host::sdl::FontFileWithGlyph(0xAC00, false), In("cjk/glyphs.ttf")) << "hangul";
  // The regular face has this letter too, so the bold flag decides.
  EXPECT_EQ(host::sdl::FontFileWithGlyph(0x00E9, true), In("face-heavy.ttf")) << "bold e acute";
  // No font has the glyph, and the answer is an empty path.
  EXPECT_EQ(host::sdl::FontFileWithGlyph(0x0378, false), "") << "an unassigned code point";
}

}  // namespace
