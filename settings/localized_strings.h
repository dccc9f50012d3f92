#pragma once
// The text of a key of the current language, for code that sets a label itself (see
// LocalizationManager::GetLocalizedValue). A label that shows one key's text is better
// bound to it (SetLocalizedKey), so that a change of language reaches it too.

#include <initializer_list>
#include <string>

#include "host/text_label.h"

std::string LocalizedString(const std::string& key);

// The key's text with "{0}", "{1}", ... replaced by the arguments in order, so that each
// language places a number or a name, and the punctuation around it, the way it writes them.
std::string LocalizedFormat(const std::string& key, std::initializer_list<std::string> args);

// The integer written as the language in use groups its digits.
std::string LocalizedNumber(long long value);

// Shows the key's text on the label from now on, in whichever language is in use.
void SetLocalizedKey(host::TextLabel* label, const std::string& key);
