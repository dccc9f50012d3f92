#include "assist/hint_manager.h"

HintManager* HintManager::instance = nullptr;
