#include "reference_game.h"

#include <algorithm>
#include <functional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <unordered_set>

namespace solver::testing {
namespace {

bool FaceUp(const Layout& l, int pile, int index) {
  return index >= l.faceDown[pile];
}

void TurnUpTop(Layout& l, int pile) {
  auto& p = l.tableau[pile];
  if (!p.empty() && l.faceDown[pile] == static_cast<int>(p.size())) --l.faceDown[pile];
}

}  // namespace

std::optional<std::string> ReferenceGame::Play(const Step& step) {
  Layout& l = layout;
  if (step.kind == Step::Kind::StockTap) {
    if (!l.stock.empty()) {
      for (int i = 0; i < draw && !l.stock.empty(); ++i) {
        l.waste.push_back(l.stock.front());
        l.stock.erase(l.stock.begin());
      }
      return std::nullopt;
    }
    if (l.waste.empty()) return "tap on an empty stock with an empty waste";
    if (recyclesLeft == 0) return "no recycle left";
    l.stock = l.waste;
    l.waste.clear();
    if (recyclesLeft > 0) --recyclesLeft;
    return std::nullopt;
  }
  const CardId c = step.card;
  if (c >= kCards) return "no card";
  const int suit = SuitOf(c);
  const int rank = RankOf(c);
  // Take the card (and what lies on it) from its pile.
  std::vector<CardId> moving;
  switch (step.from.kind) {
    case PileKind::Tableau: {
      auto& p = l.tableau[step.from.index];
      const int at = static_cast<int>(p.size()) - step.count;
      if (step.count < 1 || at < 0 || p[at] != c) return "card is not there";
      if (!FaceUp(l, step.from.index, at)) return "card is face down";
      moving.assign(p.begin() + at, p.end());
      break;
    }
    case PileKind::Waste:
      if (l.waste.empty() || l.waste.back() != c || step.count != 1) return "not the waste's top";
      moving = {c};
      break;
    case PileKind::Foundation:
      if (step.from.index != suit || l.foundation[suit] != rank || step.count != 1)
        return "not a foundation's top";
      moving = {c};
      break;
    case PileKind::Stock:
      return "cards are not taken from the stock";
  }
  // Check the destination.
  switch (step.to.kind) {
    case PileKind::Tableau: {
      if (step.from.kind == PileKind::Tableau && step.from.index == step.to.index)
        return "same pile";
      const auto& dest = l.tableau[step.to.index];
      if (dest.empty() ? rank != kRanks : !FitsOnTableau(c, dest.back()))
        return "does not fit on the tableau";
      break;
    }
    case PileKind::Foundation:
      if (moving.size() != 1) return "only one card goes home at a time";
      if (step.to.index != suit || l.foundation[suit] != rank - 1) return "does not fit home";
      if (step.from.kind == PileKind::Foundation) return "already home";
      break;
    default:
      return "cards go only to the tableau or home";
  }
  // Move.
  switch (step.from.kind) {
    case PileKind::Tableau: {
      auto& p = l.tableau[step.from.index];
      p.resize(p.size() - moving.size());
      TurnUpTop(l, step.from.index);
      break;
    }
    case PileKind::Waste:
      l.waste.pop_back();
      break;
    case PileKind::Foundation:
      --l.foundation[suit];
      break;
    case PileKind::Stock:
      break;
  }
  if (step.to.kind == PileKind::Foundation) {
    ++l.foundation[suit];
  } else {
    auto& dest = l.tableau[step.to.index];
    dest.insert(dest.end(), moving.begin(), moving.end());
  }
  return std::nullopt;
}

std::vector<Step> ReferenceGame::LegalSteps() const {
  std::vector<Step> candidates;
  const Layout& l = layout;
  const PileRef stock{PileKind::Stock, 0};
  const PileRef waste{PileKind::Waste, 0};
  candidates.push_back(Step{Step::Kind::StockTap, kNoCard, stock, waste, 0});
  auto toEverywhere = [&](CardId c, PileRef from, int count) {
    for (int j = 0; j < kTableaus; ++j)
      candidates.push_back(Step{Step::Kind::MoveCard, c, from, {PileKind::Tableau, j}, count});
    if (count == 1)
      candidates.push_back(
          Step{Step::Kind::MoveCard, c, from, {PileKind::Foundation, SuitOf(c)}, 1});
  };
  for (int k = 0; k < kTableaus; ++k) {
    const auto& p = l.tableau[k];
    for (int i = l.faceDown[k]; i < static_cast<int>(p.size()); ++i)
      toEverywhere(p[i], {PileKind::Tableau, k}, static_cast<int>(p.size()) - i);
  }
  if (!l.waste.empty()) toEverywhere(l.waste.back(), waste, 1);
  for (int s = 0; s < kSuits; ++s)
    if (l.foundation[s] > 0)
      toEverywhere(MakeCard(s, l.foundation[s]), {PileKind::Foundation, s}, 1);
  std::vector<Step> legal;
  for (const Step& step : candidates) {
    ReferenceGame copy = *this;
    if (!copy.Play(step)) legal.push_back(step);
  }
  return legal;
}

std::string ReferenceGame::Key() const {
  std::string key;
  for (int k = 0; k < kTableaus; ++k) {
    key += static_cast<char>('a' + layout.faceDown[k]);
    for (CardId c : layout.tableau[k]) key += static_cast<char>(c + 64);
    key += '|';
  }
  for (CardId c : layout.waste) key += static_cast<char>(c + 64);
  key += '|';
  for (CardId c : layout.stock) key += static_cast<char>(c + 64);
  key += '|' + std::to_string(recyclesLeft);
  for (int f : layout.foundation) key += static_cast<char>('a' + f);
  return key;
}

Verdict ExhaustiveVerdict(const Layout& layout, const Rules& rules, std::size_t maxPositions) {
  std::unordered_set<std::string> seen;
  std::vector<ReferenceGame> stack{ReferenceGame(layout, rules)};
  while (!stack.empty()) {
    ReferenceGame game = std::move(stack.back());
    stack.pop_back();
    if (IsWon(game.layout)) return Verdict::Won;
    if (!seen.insert(game.Key()).second) continue;
    if (seen.size() > maxPositions) return Verdict::Unknown;
    // Moves home are tried first (pushed last), so that wins are found long before the
    // cards that can come back from the foundations have been laid out every way.
    std::vector<Step> steps = game.LegalSteps();
    std::stable_partition(steps.begin(), steps.end(),
                          [](const Step& s) { return s.to.kind != PileKind::Foundation; });
    for (const Step& step : steps) {
      ReferenceGame next = game;
      next.Play(step);
      stack.push_back(std::move(next));
    }
  }
  return Verdict::Lost;
}

void TakeFromFullFoundations(Layout& l, std::mt19937& random, int out) {
  l.foundation.fill(kRanks);
  for (int i = 0; i < out; ++i) {
    int s;
    do s = static_cast<int>(random() % kSuits);
    while (l.foundation[s] == 0);
    --l.foundation[s];
  }
}

detail::SearchState Loaded(const Layout& layout, const Rules& rules) {
  detail::SearchState state;
  state.Load(layout, rules);
  return state;
}

Layout RandomEndgame(unsigned seed, int out) {
  std::mt19937 random(seed);
  Layout l;
  TakeFromFullFoundations(l, random, out);
  std::vector<CardId> loose;
  for (int s = 0; s < kSuits; ++s)
    for (int r = l.foundation[s] + 1; r <= kRanks; ++r) loose.push_back(MakeCard(s, r));
  std::shuffle(loose.begin(), loose.end(), random);
  // Every pile gets a card first, so that no empty pile invites the foundations back.
  std::vector<CardId> talon;
  for (std::size_t i = 0; i < loose.size(); ++i) {
    const int where =
        i < kTableaus ? static_cast<int>(i) : static_cast<int>(random() % (kTableaus + 2));
    if (where < kTableaus)
      l.tableau[where].push_back(loose[i]);
    else
      talon.push_back(loose[i]);
  }
  for (int k = 0; k < kTableaus; ++k)
    l.faceDown[k] = std::max(0, static_cast<int>(l.tableau[k].size()) - 1);
  const std::size_t split = talon.empty() ? 0 : random() % (talon.size() + 1);
  l.waste.assign(talon.begin(), talon.begin() + static_cast<long>(split));
  l.stock.assign(talon.begin() + static_cast<long>(split), talon.end());
  return l;
}

Layout ParseLayout(const std::string& text) {
  Layout l;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string head;
    if (!(words >> head)) continue;
    std::vector<std::string> rest;
    for (std::string w; words >> w;) rest.push_back(w);
    auto card = [](std::string name) {
      const CardId c = ParseCard(name);
      if (c == kNoCard) throw std::invalid_argument("bad card " + name);
      return c;
    };
    if (head == "F:") {
      for (int s = 0; s < kSuits && s < static_cast<int>(rest.size()); ++s)
        l.foundation[s] = std::stoi(rest[s]);
    } else if (head == "W:") {
      for (const auto& w : rest) l.waste.push_back(card(w));
    } else if (head == "S:") {
      for (const auto& w : rest) l.stock.push_back(card(w));
    } else if (head.size() == 3 && head[0] == 'T' && head[2] == ':') {
      const int k = head[1] - '0';
      for (const auto& w : rest) {
        if (w[0] == '#') {
          l.tableau[k].push_back(card(w.substr(1)));
          ++l.faceDown[k];
        } else {
          l.tableau[k].push_back(card(w));
        }
      }
    } else {
      throw std::invalid_argument("bad line " + line);
    }
  }
  return l;
}

std::string Replay(const Layout& layout, const Rules& rules, const std::vector<Step>& line) {
  ReferenceGame game(layout, rules);
  for (std::size_t i = 0; i < line.size(); ++i)
    if (auto why = game.Play(line[i]))
      return "step " + std::to_string(i) + " (" + StepText(line[i]) + "): " + *why;
  return IsWon(game.layout) ? "" : "the line ends on a board that is not won";
}

}  // namespace solver::testing
