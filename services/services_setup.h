#pragma once
// Puts the configured outside services into the run, before the first scene loads: the
// template "AdManager" with the configured ad units, and, on a node of their own that
// survives scene loads, the advertising SDK, the game services and the analytics sink
// chosen (none of them for "none").

#include <string>

#include "services/services_config.h"

// dataFolder: the user's data folder, where the analytics file goes.
void InstallServices(const ServicesConfig& config, const std::string& dataFolder);
