#pragma once
// The undo history. Snapshots are not built yet: Save and RemoveLastSave keep nothing.
// The deal's end already makes every card remember its dealt placement.

#include <vector>

#include "host/behaviour.h"

class Card;

class SaveManager : public host::Behaviour {
 public:
  static SaveManager* instance;
  std::vector<Card*> gameCardsSet;

  void Save() {}
  void RemoveLastSave() {}
  void SetGameCardsSet(const std::vector<host::Node*>& cards);
  void ClearSaveList() { RememberCardParameters(); }
  void RememberCardParameters();

 protected:
  void Awake() override { instance = this; }
  void OnDestroy() override;
};
