#include "ui/tuto_panel.h"

#include <string>

#include "ui/ui_manager.h"

void TutoPanel::OnEnable() {
  BasePanel::OnEnable();
  if (UIManager::instance) UIManager::instance->AddPopup(this);
  updateButtonState();
}

void TutoPanel::updateButtonState() {
  const int pages = static_cast<int>(contents.size());
  for (int i = 0; i < pages; ++i)
    if (contents[i]) contents[i]->SetActive(i == pageCount);
  if (txtPage) txtPage->text = std::to_string(pageCount + 1) + "/" + std::to_string(pages);
  if (btnPrev) btnPrev->SetActive(pageCount > 0);
  if (btnNext) btnNext->SetActive(pageCount < pages - 1);
}

void TutoPanel::OnButtonNextPage() {
  if (pageCount >= static_cast<int>(contents.size()) - 1) return;
  ++pageCount;
  updateButtonState();
}

void TutoPanel::OnButtonPrevPage() {
  if (pageCount <= 0) return;
  --pageCount;
  updateButtonState();
}
