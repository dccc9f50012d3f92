#include "undo/game_record.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "animation/animation_queue_controller.h"
#include "board/board_manager.h"
#include "board/foundation.h"
#include "board/stock.h"
#include "board/tableau.h"
#include "board/waste.h"
#include "interaction/card.h"
#include "scoring/match_statistics.h"
#include "solver/deal_number.h"
#include "undo/save_manager.h"

namespace GameRecord {

namespace {

using json = nlohmann::json;

constexpr std::array<const char*, 13> kPiles{
    "Stock",    "Waste",    "Foundation0", "Foundation1", "Foundation2", "Foundation3", "Tableau0",
    "Tableau1", "Tableau2", "Tableau3",    "Tableau4",    "Tableau5",    "Tableau6"};

bool IsTableau(const std::string& pile) {
  return pile.rfind("Tableau", 0) == 0;
}
bool IsFoundation(const std::string& pile) {
  return pile.rfind("Foundation", 0) == 0;
}

// ---- Cards by name, without the scene -------------------------------------------------

struct CardName {
  int suit = -1;  // clubs, diamonds, hearts, spades
  int rank = 0;   // 1 = Ace … 13 = King
  bool red() const { return suit == 1 || suit == 2; }
};

std::optional<CardName> ParseCard(const std::string& name) {
  const auto bar = name.find('_');
  if (bar == std::string::npos) return std::nullopt;
  const auto& suits = EnumNames<Enums::CardColor>::names;
  const auto& ranks = EnumNames<Enums::CardValue>::names;
  const auto suit = std::find(suits.begin(), suits.end(), name.substr(0, bar));
  const auto rank = std::find(ranks.begin(), ranks.end(), name.substr(bar + 1));
  if (suit == suits.end() || rank == ranks.end()) return std::nullopt;
  return CardName{static_cast<int>(suit - suits.begin()),
                  static_cast<int>(rank - ranks.begin()) + 1};
}

// ---- A position: every pile's cards, bottom (stock: next drawn) first, and their facing ----

struct Placed {
  std::string card;
  bool up = false;
};
using Position = std::map<std::string, std::vector<Placed>>;

std::string Describe(const Placed& p) {
  return (p.up ? "+" : "-") + p.card;
}

std::optional<Placed> ParsePlaced(const json& v) {
  if (!v.is_string()) return std::nullopt;
  const std::string s = v.get<std::string>();
  if (s.size() < 2 || (s[0] != '+' && s[0] != '-')) return std::nullopt;
  return Placed{s.substr(1), s[0] == '+'};
}

std::optional<std::string> CheckTableau(const std::string& pile, const std::vector<Placed>& cards) {
  bool faceUpSeen = false;
  std::optional<CardName> below;
  for (const Placed& p : cards) {
    const CardName c = *ParseCard(p.card);
    if (!p.up) {
      if (faceUpSeen) return pile + ": face-down " + p.card + " lies on a face-up card";
      continue;
    }
    if (faceUpSeen && !(below->red() != c.red() && below->rank == c.rank + 1))
      return pile + ": " + p.card + " cannot lie on the card below it";
    faceUpSeen = true;
    below = c;
  }
  return std::nullopt;
}

std::optional<std::string> CheckFoundation(const std::string& pile,
                                           const std::vector<Placed>& cards) {
  for (size_t i = 0; i < cards.size(); ++i) {
    const CardName c = *ParseCard(cards[i].card);
    if (!cards[i].up) return pile + ": " + cards[i].card + " is face down";
    if (c.rank != static_cast<int>(i) + 1 || c.suit != ParseCard(cards[0].card)->suit)
      return pile + ": " + cards[i].card + " is out of sequence";
  }
  return std::nullopt;
}

// The stock is face down, the waste face up.
std::optional<std::string> CheckStockOrWaste(const std::string& pile,
                                             const std::vector<Placed>& cards) {
  const bool wantUp = pile == "Waste";
  for (const Placed& p : cards)
    if (p.up != wantUp) return pile + ": " + p.card + (wantUp ? " is face down" : " is face up");
  return std::nullopt;
}

std::optional<std::string> CheckPosition(const Position& position,
                                         const std::map<std::string, int>& dealIndex) {
  std::set<std::string> seen;
  for (const auto& [pile, cards] : position) {
    const std::string& name = pile;  // a lambda may not capture a structured binding
    if (std::find_if(kPiles.begin(), kPiles.end(), [&name](const char* p) { return name == p; }) ==
        kPiles.end())
      return "unknown pile " + pile;
    for (const Placed& p : cards) {
      if (!dealIndex.count(p.card)) return pile + ": unknown card " + p.card;
      if (!seen.insert(p.card).second) return p.card + " lies twice";
    }
    std::optional<std::string> fault;
    if (IsTableau(pile))
      fault = CheckTableau(pile, cards);
    else if (IsFoundation(pile))
      fault = CheckFoundation(pile, cards);
    else
      fault = CheckStockOrWaste(pile, cards);
    if (fault) return fault;
  }
  if (seen.size() != dealIndex.size())
    return std::to_string(dealIndex.size() - seen.size()) + " cards are missing";
  return std::nullopt;
}

// ---- The scene ---------------------------------------------------------------------------

struct Scene {
  BoardManager* board = nullptr;
  MatchStatistics* stats = nullptr;
  SaveManager* history = nullptr;
  std::map<std::string, Card*> cards;
  std::map<std::string, host::Node*> piles;
};

Scene Find() {
  Scene s;
  s.board = BoardManager::instance;
  s.stats = MatchStatistics::instance;
  s.history = SaveManager::instance;
  if (!s.board) return s;
  for (host::Node* n : s.board->cardsPool)
    if (auto* card = n->GetComponent<Card>()) s.cards[n->name()] = card;
  auto add = [&s](const host::Behaviour* pile) {
    if (pile) s.piles[pile->node()->name()] = pile->node();
  };
  add(s.board->stock);
  add(s.board->waste);
  for (const Foundation* f : s.board->foundations) add(f);
  for (const Tableau* t : s.board->tableaus) add(t);
  return s;
}

std::vector<Card*> CardsIn(const host::Node* pile) {
  std::vector<Card*> cards;
  for (host::Node* child : pile->Children())
    if (auto* card = child->GetComponent<Card>()) cards.push_back(card);
  return cards;
}

// ---- The undo history's stored form ------------------------------------------------------

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string ToBase64(const std::vector<uint8_t>& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t v = uint32_t{bytes[i]} << 16;
    if (i + 1 < bytes.size()) v |= uint32_t{bytes[i + 1]} << 8;
    if (i + 2 < bytes.size()) v |= bytes[i + 2];
    out += kBase64[(v >> 18) & 63];
    out += kBase64[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kBase64[(v >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kBase64[v & 63] : '=';
  }
  return out;
}

std::optional<std::vector<uint8_t>> FromBase64(const std::string& text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  auto value = [](char c) -> int {
    const char* at = std::find(kBase64, kBase64 + 64, c);
    return at == kBase64 + 64 ? -1 : static_cast<int>(at - kBase64);
  };
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    const int pad = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) {
      const int d = k >= 4 - pad ? 0 : value(text[i + static_cast<size_t>(k)]);
      if (d < 0) return std::nullopt;
      v = v << 6 | static_cast<uint32_t>(d);
    }
    out.push_back(static_cast<uint8_t>(v >> 16));
    if (pad < 2) out.push_back(static_cast<uint8_t>(v >> 8));
    if (pad < 1) out.push_back(static_cast<uint8_t>(v));
  }
  return out;
}

// Without the older snapshots, which the saved game keeps in a file of their own.
json StoreHistory(const UndoHistory& history) {
  const UndoHistory::Stored stored = history.Store(false);
  json cards = json::array();
  for (const Card* c : stored.cards) cards.push_back(c->node()->name());
  json piles = json::array();
  for (const host::Node* p : stored.piles) piles.push_back(p ? p->name() : "");
  json positions = json::array();
  for (const host::Vec3& p : stored.positions) positions.push_back({p.x, p.y, p.z});
  return {{"count", stored.count},
          {"cards", cards},
          {"piles", piles},
          {"positions", positions},
          {"newest", ToBase64(stored.newest)}};
}

// The older snapshots: bytes put in by the history file's reader, or base64 text in a
// record of the first version, which held them itself.
std::optional<std::vector<uint8_t>> OlderOf(const json& h) {
  const json& older = h.value("older", json());
  if (older.is_binary()) return std::vector<uint8_t>(older.get_binary());
  if (older.is_string()) return FromBase64(older.get<std::string>());
  return std::nullopt;
}

std::optional<std::string> ReadHistory(const json& h, const Scene& scene, UndoHistory& out) {
  if (!h.is_object()) return "the undo history is not an object";
  UndoHistory::Stored stored;
  const json& count = h.value("count", json());
  if (!count.is_number_unsigned()) return "the undo history has no count";
  // The history file's reader fills in the older snapshots only from a file the record names.
  if (const json& file = h.value("file", json()); !file.is_null() && file != 0 && file != 1)
    return "the undo history names no file of it (\"file\": " + file.dump() + ")";
  stored.count = count.get<size_t>();
  for (const char* key : {"cards", "piles", "positions"})
    if (!h.value(key, json()).is_array()) return std::string("the undo history has no ") + key;
  for (const json& name : h["cards"]) {
    const auto it =
        name.is_string() ? scene.cards.find(name.get<std::string>()) : scene.cards.end();
    if (it == scene.cards.end()) return "the undo history names an unknown card";
    stored.cards.push_back(it->second);
  }
  for (const json& name : h["piles"]) {
    const auto it =
        name.is_string() ? scene.piles.find(name.get<std::string>()) : scene.piles.end();
    if (it == scene.piles.end()) return "the undo history names an unknown pile";
    stored.piles.push_back(it->second);
  }
  for (const json& p : h["positions"]) {
    if (!p.is_array() || p.size() != 3 ||
        !std::all_of(p.begin(), p.end(), [](const json& v) { return v.is_number(); }))
      return "the undo history has a malformed position";
    const host::Vec3 v{p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
      return "the undo history has a position out of range";
    stored.positions.push_back(v);
  }
  const auto newest = FromBase64(h.value("newest", std::string()));
  const auto older = OlderOf(h);
  if (!newest || !older) return "the undo history's snapshots are not base64";
  stored.newest = *newest;
  stored.older = *older;
  if (!out.Restore(stored)) return "the undo history's snapshots do not read";
  return std::nullopt;
}

// Every snapshot must be a legal board too: undo would lay it out.
std::optional<std::string> CheckSnapshots(UndoHistory history,
                                          const std::map<std::string, int>& dealIndex) {
  for (size_t n = history.size(); n > 0; --n) {
    const SaveState s = history.back();
    history.pop_back();
    std::map<std::string, std::map<int, Placed>> byOrder;
    for (const auto& [card, info] : s.cardsInfo) {
      const host::Node* pile = info.GetParent();
      if (!pile) return "snapshot " + std::to_string(n) + " has a card without a pile";
      auto& slots = byOrder[pile->name()];
      if (!slots.emplace(info.childOrder, Placed{card->node()->name(), !info.reversed}).second)
        return "snapshot " + std::to_string(n) + " has two cards in one place of " + pile->name();
    }
    Position position;
    for (const auto& [pile, slots] : byOrder)
      for (const auto& [order, placed] : slots) position[pile].push_back(placed);
    if (auto fault = CheckPosition(position, dealIndex))
      return "snapshot " + std::to_string(n) + ": " + *fault;
  }
  return std::nullopt;
}

bool IsInt(const json& record, const char* key) {
  return record.contains(key) && record[key].is_number_integer() &&
         record[key].get<int64_t>() >= INT32_MIN / 2 && record[key].get<int64_t>() <= INT32_MAX / 2;
}

// The saved number, when it names the saved deal; none when it does not or is not there.
std::optional<std::uint32_t> DealNumberOf(const json& record,
                                          const std::vector<host::Node*>& pool) {
  const json& number = record.value("dealNumber", json());
  if (!number.is_number_unsigned()) return std::nullopt;
  const auto n = static_cast<std::uint32_t>(number.get<uint64_t>());
  const auto order = solver::DealOrder(n);
  for (std::size_t p = 0; p < pool.size(); ++p) {
    const Card* card = pool[p]->GetComponent<Card>();
    if (!card || p >= order.size() || card->cardID != order[p]) return std::nullopt;
  }
  return n;
}

}  // namespace

json Capture(const std::string& id) {
  const Scene scene = Find();
  json record;
  record["format"] = kFormat;
  record["version"] = kVersion;
  record["id"] = id;
  if (!scene.board || !scene.stats || !scene.history) return record;
  json deal = json::array();
  for (const host::Node* n : scene.board->cardsPool) deal.push_back(n->name());
  record["deal"] = deal;
  if (scene.board->dealNumber) record["dealNumber"] = *scene.board->dealNumber;
  json piles = json::object();
  json above = json::object();
  for (const char* name : kPiles) {
    json cards = json::array();
    for (const Card* card : CardsIn(scene.piles.at(name))) {
      cards.push_back(Describe({card->node()->name(), !card->isReversed()}));
      if (const Card* a = card->lastGoodParametres.lastCardAbove)
        above[card->node()->name()] = a->node()->name();
    }
    piles[name] = cards;
  }
  record["piles"] = piles;
  record["cardAbove"] = above;
  const MatchStatistics& stats = *scene.stats;
  record["score"] = stats.score();
  record["vegasScore"] = stats.vegasScore();
  record["moves"] = stats.moves();
  record["time"] = stats.TotalTime();
  record["gameStart"] = stats.GameStart;
  record["draw3"] = stats.isDraw3;
  record["scoreType"] = std::string(EnumName(stats.scoreType));
  record["stockState"] = scene.board->stock->stockState();
  record["stockLimit"] = scene.board->stock->stockLimit;
  record["probablyLostGameContinued"] = scene.board->probablyLostGameContinued;
  record["history"] = StoreHistory(scene.history->saveList);
  return record;
}

std::optional<std::string> Check(const json& record) {
  if (!record.is_object() || record.value("format", json()) != kFormat)
    return "it is not a saved game of this game";
  const json& version = record.value("version", json());
  if (version != 1 && version != kVersion) return "it is of an unknown version";
  const Scene scene = Find();
  if (!scene.board || !scene.stats || !scene.history) return "the board is not built";
  if (!record.value("id", json()).is_string()) return "it names no game";

  const json& deal = record.value("deal", json());
  if (!deal.is_array() || deal.size() != scene.cards.size()) return "its deal is not a deck";
  std::map<std::string, int> dealIndex;
  for (const json& name : deal) {
    if (!name.is_string() || !scene.cards.count(name.get<std::string>()) ||
        !ParseCard(name.get<std::string>()))
      return "its deal names an unknown card";
    if (!dealIndex.emplace(name.get<std::string>(), static_cast<int>(dealIndex.size())).second)
      return "its deal names a card twice";
  }

  // Optional: a game saved before deals had numbers has none.
  const json& number = record.value("dealNumber", json());
  if (!number.is_null() && !(number.is_number_unsigned() && number.get<uint64_t>() <= UINT32_MAX))
    return "its deal number is not a number in range";

  const json& piles = record.value("piles", json());
  if (!piles.is_object() || piles.size() != kPiles.size()) return "it has not every pile";
  Position position;
  for (const char* name : kPiles) {
    const json& cards = piles.value(name, json());
    if (!cards.is_array()) return std::string("it has no pile ") + name;
    auto& placed = position[name];
    for (const json& c : cards) {
      const auto p = ParsePlaced(c);
      if (!p) return std::string(name) + ": a malformed card";
      placed.push_back(*p);
    }
  }
  if (auto fault = CheckPosition(position, dealIndex)) return fault;

  const json& above = record.value("cardAbove", json());
  if (!above.is_object()) return "it has no card-above table";
  for (const auto& [card, a] : above.items())
    if (!dealIndex.count(card) || !a.is_string() || !dealIndex.count(a.get<std::string>()))
      return "its card-above table names an unknown card";

  for (const char* key : {"score", "vegasScore", "moves", "stockLimit"})
    if (!IsInt(record, key)) return std::string("its ") + key + " is not a number in range";
  if (record["moves"].get<int>() < 0) return "its moves are negative";
  const json& time = record.value("time", json());
  if (!time.is_number() || !std::isfinite(time.get<double>()) || time.get<double>() < 0 ||
      time.get<double>() > 1e9)
    return "its time is not a number in range";
  for (const char* key : {"gameStart", "draw3", "stockState", "probablyLostGameContinued"})
    if (!record.value(key, json()).is_boolean())
      return std::string("its ") + key + " is not a flag";
  const json& scoreType = record.value("scoreType", json());
  if (scoreType != "normal" && scoreType != "vegas") return "its scoring mode is unknown";

  UndoHistory history;
  if (auto fault = ReadHistory(record.value("history", json()), scene, history)) return fault;
  return CheckSnapshots(std::move(history), dealIndex);
}

void Apply(const json& record) {
  const Scene scene = Find();
  BoardManager& board = *scene.board;
  if (board.dealCardsCoroutine.IsRunning()) board.StopCoroutine(board.dealCardsCoroutine);

  std::vector<host::Node*> pool;
  for (const json& name : record["deal"]) pool.push_back(scene.cards.at(name)->node());
  board.cardsPool = pool;
  board.dealNumber = DealNumberOf(record, pool);
  board.showCard(true);
  board.isGameWon = false;
  board.isReplay = false;
  board.tableauCardsExposed = false;
  board.probablyLostGameContinued = record["probablyLostGameContinued"].get<bool>();

  for (host::Node* n : pool) n->GetComponent<Card>()->KillAllAnimations();
  for (const char* name : kPiles) {
    host::Node* pile = scene.piles.at(name);
    for (const json& c : record["piles"][name]) {
      const Placed p = *ParsePlaced(c);
      Card* card = scene.cards.at(p.card);
      card->node()->SetParent(pile, true);
      card->node()->SetAsLastSibling();
      card->node()->SetLocalPosition({0, 0, 0});
      card->node()->SetLocalScale({1, 1, 1});
      card->setIsReversed(!p.up);
      card->UnlockCard(p.up);
    }
  }
  board.waste->Refresh();
  for (auto& [name, card] : scene.cards) {
    const json& a = record["cardAbove"].value(name, json());
    card->lastGoodParametres.lastCardAbove =
        a.is_string() ? scene.cards.at(a.get<std::string>()) : nullptr;
  }

  MatchStatistics& stats = *scene.stats;
  stats.isDraw3 = record["draw3"].get<bool>();
  stats.scoreType = record["scoreType"] == "vegas" ? ScoreType::vegas : ScoreType::normal;
  stats.setScore(record["score"].get<int>());
  stats.setMoves(record["moves"].get<int>());
  stats.setVegasScore(record["vegasScore"].get<int>());
  stats.ResumeTime(record["time"].get<float>(), record["gameStart"].get<bool>());

  Stock& stock = *board.stock;
  stock.stockLimit = record["stockLimit"].get<int>();
  stock.RefreshStockState(record["stockState"].get<bool>(), true);

  SaveManager& history = *scene.history;
  history.SetGameCardsSet(pool);
  ReadHistory(record["history"], scene, history.saveList);
  if (board.animationQueueController) board.animationQueueController->ResetState();
  board.UnlockBoard();
}

}  // namespace GameRecord
