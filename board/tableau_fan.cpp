/*
 * Computes how far apart the cards of a pile lie and places them. Each query collects the pile's
 * cards afresh, counts those that have a card on them by face, and has StepsFor turn the counts
 * into two steps; offsets are sums of these. Arrange and the landing queries share StepsFor, so a
 * card flies to where the layout will then put it.
 */
#include "board/tableau_fan.h"

#include <algorithm>
#include <vector>

#include "host/node.h"
#include "interaction/card.h"
#include "ui/behaviour_settings.h"

namespace {

// The pile's cards, bottom first; anything else on it (the extra drop area of a drag) is left
// where it was put.
std::vector<host::Node*> FannedCards(const host::Node& pile) {
  std::vector<host::Node*> out;
  for (host::Node* c : pile.Children())
    if (c->activeSelf() && !c->isDestroyPending() && c->GetComponent<Card>()) out.push_back(c);
  return out;
}

// Only for nodes from FannedCards: the Card component is used unchecked.
bool FaceDown(const host::Node* n) {
  return n->GetComponent<Card>()->isReversed();
}

float HeightOf(const std::vector<host::Node*>& cards) {
  return cards.empty() ? 140.0f : cards.front()->rectSize().y;
}

// Face-down and face-up counts of the first `n` cards (those with a card lying on them).
std::pair<int, int> Counts(const std::vector<host::Node*>& cards, size_t n) {
  int down = 0;
  for (size_t i = 0; i < n && i < cards.size(); ++i) down += FaceDown(cards[i]) ? 1 : 0;
  return {down, static_cast<int>(std::min(n, cards.size())) - down};
}

float OffsetOf(const std::vector<host::Node*>& cards, size_t index, TableauFan::Steps steps) {
  float offset = 0;
  for (size_t i = 0; i < index; ++i)
    offset += i < cards.size() && FaceDown(cards[i]) ? steps.down : steps.up;
  return offset;
}

}  // namespace

// The lambda reads s afresh, so each test sees the steps already shortened. With 6 down, 12 up, a
// full step of 44 and a room of 400, the length is 792; the down step drops to 3 (546 in all),
// then the up step to (400 - 18) / 12, about 31.8. With a room of 111 both minimums still need
// 222, so k is 0.5 and the steps become 1.5 and 8.5.
TableauFan::Steps TableauFan::StepsFor(int down, int up, float cardHeight) const {
  const float full = BehaviourSettings::CalculateCardsOffset(cardHeight);
  Steps s{full, full};
  const auto length = [&] { return down * s.down + up * s.up; };
  if (length() <= room) return s;
  if (down > 0) s.down = std::clamp((room - up * s.up) / down, kDownStepMin, full);
  if (length() > room && up > 0) s.up = std::clamp((room - down * s.down) / up, kUpStepMin, full);
  // A board too small for the longest column shortens every step alike.
  if (length() > room) {
    const float k = std::max(room, 0.0f) / length();
    s.down *= k;
    s.up *= k;
  }
  return s;
}

host::Vec3 TableauFan::LocalPositionOf(int index) const {
  const size_t i = static_cast<size_t>(std::max(index, 0));
  return {0, -OffsetIn(i, i + 1), 0};
}

float TableauFan::LandingOffset(int cards) const {
  const size_t n = FannedCards(*node()).size();
  return OffsetIn(n, n + static_cast<size_t>(std::max(cards, 1)));
}

// The lowest card has nothing on it, hence length - 1; length must be at least 1 or this wraps.
// Two cards dropped on 2 down and 3 up give length 7: six steps, five counted from the pile and
// one added as face up.
float TableauFan::OffsetIn(size_t index, size_t length) const {
  const auto cards = FannedCards(*node());
  length = std::max(length, cards.size());
  const auto [down, up] = Counts(cards, length - 1);
  const int notYetThere = static_cast<int>(length - 1) - down - up;
  return OffsetOf(cards, index, StepsFor(down, up + notYetThere, HeightOf(cards)));
}

float TableauFan::UpStep() const {
  const auto cards = FannedCards(*node());
  // The empty test keeps size() - 1 from wrapping.
  const auto [down, up] = Counts(cards, cards.empty() ? 0 : cards.size() - 1);
  return StepsFor(down, up, HeightOf(cards)).up;
}

float TableauFan::LongestColumnRoom() {
  // 6 * 3 + 12 * 17 = 222; the thirteenth face-up card carries none.
  return kLongestDown * kDownStepMin + (kLongestUp - 1) * kUpStepMin;
}

void TableauFan::SetRoom(float value) {
  if (value == room) return;
  room = value;
  if (node()) node()->SetLayoutDirty(true);
}

void TableauFan::Arrange() {
  if (!node()) return;
  const auto cards = FannedCards(*node());
  if (cards.empty()) return;
  const auto [down, up] = Counts(cards, cards.size() - 1);
  const Steps steps = StepsFor(down, up, HeightOf(cards));
  // The first card's centre is the pile's: the pile node is one card in size.
  float offset = 0;
  for (host::Node* c : cards) {
    const host::Vec3 at = c->localPosition();
    c->SetLocalPosition({0, -offset, at.z});
    offset += FaceDown(c) ? steps.down : steps.up;
  }
}

const TableauFan* FanOf(const host::Node* pile) {
  return pile ? pile->GetComponent<TableauFan>() : nullptr;
}
