// Every label of every screen in every language, laid out with the window's own fonts on a
// phone and on a wide window: each text fits its box at no less than the smallest size, and
// no text runs under a control it does not belong to (a title under the close button).

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "host/button.h"
#include "host/engine.h"
#include "host/node.h"
#include "host/sdl/text_textures.h"
#include "host/text_label.h"
#include "settings/language_codes.h"

namespace {

// Puts each screen up on the running game, works out the rectangle its text would be drawn in and
// gathers the misfits as text, so one failing case lists them all. A case is one language on one
// window size: SetUp starts the engine with that pair, the test body opens and closes the screens
// in turn, and Problems goes through the labels under one node. It takes each label's rectangle
// from Extent, which also reports overflow, and compares it with the controls.
struct Screen {
  const char* name;
  int width, height;
};
constexpr Screen kScreens[] = {{"Phone", 1080, 1920}, {"Wide", 1600, 1000}};

struct FitParam {
  const char* language;
  Screen screen;
};

void PrintTo(const FitParam& p, std::ostream* os) {
  *os << p.language << "/" << p.screen.name;
}

std::vector<FitParam> AllParams() {
  std::vector<FitParam> all;
  for (const GameLanguage& language : kGameLanguages)
    for (const Screen& screen : kScreens) all.push_back({language.code, screen});
  return all;
}

// The screens a player reaches: each opened as the game opens it, then read as shown.
struct Shown {
  const char* name;
  std::vector<const char*> opened;  // nodes set active in order; the last is the one read
};
// Only the subtree of the last node is read: "reset" opens StatPanel first but reports on
// ResetStatistics and what lies beneath it.
const Shown kShown[] = {
    {"start", {"StartPanel"}},
    {"rate prompt", {"StartPanel", "Rateme"}},
    {"settings", {"SettingPanel"}},
    {"languages", {"LocalePanel"}},
    {"statistics", {"StatPanel"}},
    {"reset", {"StatPanel", "ResetStatistics"}},
    {"quit", {"QuitPanel"}},
    {"pause", {"StopPanel"}},
    {"deal number", {"DealNumberPanel"}},
    {"no moves", {"NoMovePanel"}},
    {"new game", {"ResetGamePanel"}},
    {"result", {"ResultPanel"}},
    {"tutorial 1", {"TutoPanel", "TutoPage0"}},
    {"tutorial 2", {"TutoPanel", "TutoPage1"}},
    {"tutorial 3", {"TutoPanel", "TutoPage2"}},
    {"tutorial 4", {"TutoPanel", "TutoPage3"}},
    {"tutorial 5", {"TutoPanel", "TutoPage4"}},
};

// The comparisons are strict, so rectangles that merely share an edge do not overlap: one ending
// at x 100 and one starting there give 100 < 100, which is false.
bool Overlap(const host::WorldRect& a, const host::WorldRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// A node counts as within itself, which covers a label sitting on the control's own node.
bool Within(const host::Node* node, const host::Node* ancestor) {
  for (const host::Node* n = node; n; n = n->parent())
    if (n == ancestor) return true;
  return false;
}

class LabelFit : public GameTest, public testing::WithParamInterface<FitParam> {
 public:
  void SetUp() override {
    config_.screenWidth = GetParam().screen.width;
    config_.screenHeight = GetParam().screen.height;
    // The language and window size must be set before StartEngine, so that the scene starts with
    // them.
    seedPrefs_ = nlohmann::json{{"Locale", GetParam().language}}.dump();
    StartEngine(3);
  }

  // The text's extent as drawn: its fitted lines placed in the label's box as the label
  // aligns them. Problems go to `report`.
  host::WorldRect Extent(const host::TextLabel& label, std::ostream& report) {
    const host::WorldRect box = label.node()->worldRect();
    // The box is in world units but fontSize is in the node's own, so a size of 40 at scale 0.5 is
    // fitted as 20. A mirrored node has a negative scale, hence the absolute value.
    const float scale = std::abs(label.node()->lossyScale().y);
    const int size = static_cast<int>(std::lround(label.fontSize * scale));
    const int w = static_cast<int>(box.max.x - box.min.x),
              h = static_cast<int>(box.max.y - box.min.y);
    const host::FittedText fitted = text_.Fit(label.text, size, label.bold, w, h);
    if (!fitted.fits)
      report << "  " << label.node()->name() << " \"" << label.text << "\" overflows its " << w
             << "x" << h << " box even at " << fitted.pixelSize << " px\n";
    // Fitting may shrink the text, so lines are measured at fitted.pixelSize, not at the size
    // asked for.
    int widest = 0;
    for (const std::string& line : fitted.lines)
      widest = std::max(widest, text_.Width(line, fitted.pixelSize, label.bold));
    const float tall =
        static_cast<float>(fitted.lines.size() * text_.LineSkip(fitted.pixelSize, label.bold));
    const float cy = (box.min.y + box.max.y) / 2;
    // In a box from x 100 to 500, a widest line of 300 starts at 150 when centred, 100 when
    // left-aligned and 200 when right-aligned.
    float left = (box.min.x + box.max.x - widest) / 2;
    if (label.align == host::TextAlign::Left) left = box.min.x;
    if (label.align == host::TextAlign::Right) left = box.max.x - widest;
    return {{left, cy - tall / 2}, {left + widest, cy + tall / 2}};
  }

  std::string Problems(const host::Node* panel) {
    std::ostringstream report;
    std::vector<const host::Selectable*> controls;
    for (auto* c : panel->GetComponentsInChildren<host::Selectable>()) controls.push_back(c);
    for (const auto* label : panel->GetComponentsInChildren<host::TextLabel>()) {
      if (label->text.empty() || !label->enabled()) continue;
      const host::WorldRect drawn = Extent(*label, report);
      for (const host::Selectable* control : controls) {
        // A button's caption lies inside the button's rectangle and would otherwise be reported.
        if (Within(label->node(), control->node())) continue;
        if (Overlap(drawn, control->node()->worldRect()))
          report << "  " << label->node()->name() << " \"" << label->text << "\" runs under "
                 << control->node()->name() << "\n";
      }
    }
    return report.str();
  }

  host::sdl::TextTextures text_{nullptr};
};

TEST_P(LabelFit, EveryTextFitsItsBoxAndKeepsClearOfOtherControls) {
  std::string all;
  for (const Shown& shown : kShown) {
    for (const char* name : shown.opened) Node(name)->SetActive(true);
    // A panel still moving or scaling would give positions and text sizes it does not keep.
    Wait(0.6);
    const std::string problems = Problems(Node(shown.opened.back()));
    if (!problems.empty()) all += std::string(shown.name) + ":\n" + problems;
    // Closed last opened first, so that the next screen is not read with this one still up.
    for (auto it = shown.opened.rbegin(); it != shown.opened.rend(); ++it)
      Node(*it)->SetActive(false);
    Wait(0.1);
  }
  StartGame();
  for (const char* bar : {"TopUI", "rectBottomMenu"}) {
    const std::string problems = Problems(Node(bar));
    if (!problems.empty()) all += std::string(bar) + ":\n" + problems;
  }
  EXPECT_EQ(all, "");
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndScreens, LabelFit, testing::ValuesIn(AllParams()),
                         [](const auto& tested) {
                           // GoogleTest accepts only letters, digits and underscores here, so the
                           // slash PrintTo writes cannot be used.
                           return std::string(tested.param.language) + tested.param.screen.name;
                         });

}  // namespace
