#include "undo/save_manager.h"

#include "interaction/card.h"

SaveManager* SaveManager::instance = nullptr;

void SaveManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SaveManager::SetGameCardsSet(const std::vector<host::Node*>& cards) {
  gameCardsSet.clear();
  for (host::Node* n : cards) gameCardsSet.push_back(n ? n->GetComponent<Card>() : nullptr);
}

void SaveManager::RememberCardParameters() {
  for (Card* c : gameCardsSet)
    if (c) c->SetLastGoodParametres();
}
