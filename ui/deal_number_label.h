#pragma once
// Shows the number of the deal on the board, from which the player can deal it again.

#include <string>

#include "host/behaviour.h"
#include "host/text_label.h"

class DealNumberLabel : public host::Behaviour {
 public:
  host::TextLabel* text = nullptr;
  // The key of the label's text in the language in use, "{0}" standing for the number;
  // none: the number alone.
  std::string templateKey;

 protected:
  void Update() override;
};
