#pragma once
// "Deal number…": the player types the number of a deal (with the panel's digits, or the
// keyboard's in the window) and deals it, as a new game.

#include <cstdint>
#include <optional>
#include <string>

#include "host/text_label.h"
#include "ui/base_panel.h"

class DealNumberPanel : public BasePanel {
 public:
  static constexpr std::size_t kMaxDigits = 10;

  host::TextLabel* digitsText = nullptr;

  // A digit that would take the number past 4294967295 is refused.
  void TypeDigit(int digit);
  void DeleteDigit();
  // Deals the typed number as a new game (nothing when no digit was typed).
  void OnButtonDeal();
  std::optional<std::uint32_t> typedNumber() const;
  // The window's digits and Backspace click the panel's keys; Enter deals.
  const char* EnterControl() const override { return "DealButton"; }

 protected:
  void OnEnable() override;

 private:
  void ShowTyped();

  std::string typed_;
};
