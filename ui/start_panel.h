#pragma once
// The start screen: plays its tune, keeps the game's controls off while it is shown, and
// offers the rate-me prompt every fifth finished game until the player has rated.

#include <string>
#include <vector>

#include "host/button.h"
#include "ui/base_panel.h"

class StartPanel : public BasePanel {
 public:
  std::vector<host::Selectable*> buttons;
  host::Node* goRateme = nullptr;
  std::string aosMarketUrl;
  std::string iosMarketUrl;

  void OnButtonRate();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
