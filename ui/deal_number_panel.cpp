#include "ui/deal_number_panel.h"

#include <algorithm>

#include "board/board_manager.h"
#include "ui/start_panel.h"
#include "ui/ui_manager.h"

void DealNumberPanel::OnEnable() {
  BasePanel::OnEnable();
  if (UIManager::instance) UIManager::instance->AddPopup(this);
  typed_.clear();
  ShowTyped();
}

std::optional<std::uint32_t> DealNumberPanel::typedNumber() const {
  if (typed_.empty()) return std::nullopt;
  return static_cast<std::uint32_t>(std::stoull(typed_));
}

void DealNumberPanel::TypeDigit(int digit) {
  if (digit < 0 || digit > 9 || typed_.size() >= kMaxDigits) return;
  std::string next = typed_ == "0" ? std::string() : typed_;
  next += static_cast<char>('0' + digit);
  if (std::stoull(next) > UINT32_MAX) return;
  typed_ = next;
  ShowTyped();
}

void DealNumberPanel::DeleteDigit() {
  if (typed_.empty()) return;
  typed_.pop_back();
  ShowTyped();
}

void DealNumberPanel::ShowTyped() {
  if (digitsText) digitsText->text = typed_.empty() ? std::string("_") : typed_;
}

// From the start screen the typed deal starts as Play would; during a game it is a new game,
// so a game already begun counts as lost, as with the new-game button.
void DealNumberPanel::OnButtonDeal() {
  const auto number = typedNumber();
  UIManager* ui = UIManager::instance;
  BoardManager* board = BoardManager::instance;
  if (!number || !ui || !board) return;
  ui->CloseAllPanels();
  StartPanel* start = ui->startPanel;
  if (start && start->node()->activeSelf()) {
    BoardManager::requestedDeal = *number;
    start->node()->SetActive(false);
    ui->OnButtonStartGame();
    return;
  }
  board->NewGameWithDealNumber(*number);
}
