#include "assist/autocomplete.h"

Autocomplete* Autocomplete::instance = nullptr;
