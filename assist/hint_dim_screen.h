#pragma once
// The hint's dim layer: fades like the general dim screen, but is no shared instance and
// keeps its rectangle as the scene set it.

#include "assist/dim_screen.h"

class HintDimScreen : public DimScreen {
 protected:
  void Awake() override { cg = GetComponent<host::FadeGroup>(); }
  void Update() override {}
  void OnDestroy() override {}
};
