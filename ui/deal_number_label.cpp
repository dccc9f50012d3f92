#include "ui/deal_number_label.h"

#include <string>
#include <utility>

#include "board/board_manager.h"
#include "settings/localized_strings.h"

// A new deal, a typed number, a resumed game and a change of language all change what the
// label says; it follows whatever changed, and writes its text only when that differs.
void DealNumberLabel::Update() {
  const BoardManager* board = BoardManager::instance;
  if (!text || !board) return;
  const std::string number = board->dealNumber ? std::to_string(*board->dealNumber) : "-";
  std::string wanted = templateKey.empty() ? number : LocalizedFormat(templateKey, {number});
  if (text->text != wanted) text->text = std::move(wanted);
}
