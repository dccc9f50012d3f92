#include "assist/hint_possibilities.h"

#include <string>
#include <type_traits>

#include "board/board_manager.h"
#include "host/log.h"
#include "interaction/card.h"

HintPossibilities::HintPossibilities(bool searchAllStockAndWaste) {
  const BoardManager* board = BoardManager::instance;
  if (!board) return;
  possibleCardsTableau = board->GetTableauCards();
  possibleOnTopCardsTableau = board->GetOnTopTableauCards(possibleEmptyTableau);
  possibleCardsFoundation = board->GetFoundationCards(possibleEmptyFoundation);
  possibleWasteCards = board->GetCurrentWasteCards(searchAllStockAndWaste);
  if (searchAllStockAndWaste) possibleStockCards = board->GetCurrentStockCards();
}

namespace {

template <class T>
void LogList(const char* header, const std::vector<T*>& list) {
  host::Log::Info(header);
  for (const T* element : list) {
    if (!element) continue;
    if constexpr (std::is_same_v<T, host::Node>)
      host::Log::Info(element->name());
    else
      host::Log::Info(element->node()->name());
  }
}

}  // namespace

void HintPossibilities::DebugInfo() const {
  LogList("Possbile tableaus cards", possibleCardsTableau);
  LogList("Possbile empty tableaus", possibleEmptyTableau);
  LogList("Possbile foundation cards", possibleCardsFoundation);
  LogList("Possbile empty founds", possibleEmptyFoundation);
  LogList("Possbile waste card", possibleWasteCards);
  LogList("Possbile stock card", possibleStockCards);
}
