#pragma once
// What the main window keeps for the whole run and hands to the windows that read it.
#include <string>

namespace shell {

struct Sessione {
    // The working directory at start-up with a trailing "/"; fixed for the run.
    std::string ThisDir;
    // The code of the technique the technique window computes (the table of tecnica.h); empty
    // until the first choice.
    std::string Tecnica;
    // The settings key of the slip-panel calibration.
    std::string RegProgKey;
};

inline constexpr const char* kRegProgKey = "SOFTWARE\\Calvento\\Bramisto\\Stampa";

}  // namespace shell
