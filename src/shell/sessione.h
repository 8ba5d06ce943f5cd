#pragma once
// What the main window keeps for the whole run and hands to the windows that read it.
#include <string>

namespace shell {

struct Sessione {
    // The working directory at start-up with a trailing "/"; fixed for the run.
    std::string ThisDir;
    // The technique the technique window computes: "Ciclo1", "CicloA", "CicloB", "CicloC" or
    // "CicloD"; empty until the first choice.
    std::string Tecnica;
    // The settings key of the slip-panel calibration.
    std::string RegProgKey;
};

// Codes of the five techniques of the Metodi menu.
inline constexpr const char* kSuperPrevisione = "Ciclo1";
inline constexpr const char* kSuperLunghetta = "CicloA";
inline constexpr const char* kSuperSistema = "CicloB";
inline constexpr const char* kAmbiSecchi = "CicloC";
inline constexpr const char* kTerniSecchi = "CicloD";

inline constexpr const char* kRegProgKey = "SOFTWARE\\Calvento\\Bramisto\\Stampa";

}  // namespace shell
