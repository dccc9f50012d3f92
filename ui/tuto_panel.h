#pragma once
// The tutorial: its pages one at a time, with a page counter and arrows to turn them. It
// reopens on the page last shown.

#include <vector>

#include "host/text_label.h"
#include "ui/base_panel.h"

class TutoPanel : public BasePanel {
 public:
  host::Node* btnPrev = nullptr;
  host::Node* btnNext = nullptr;
  std::vector<host::Node*> contents;
  host::TextLabel* txtPage = nullptr;
  int pageCount = 0;

  void OnButtonNextPage();
  void OnButtonPrevPage();

 protected:
  void OnEnable() override;

 private:
  void updateButtonState();
};
