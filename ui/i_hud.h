#pragma once
// A screen that controls switch on and off; showing it darkens the board behind it.

#include "host/behaviour.h"

class IHUD : public host::Behaviour {
 public:
  void SetActive(bool state);
  virtual void OnShow();
  virtual void OnBack();
};
