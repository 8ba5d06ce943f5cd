#pragma once
// The table files' encryption through libsodium: a key derived from the password with Argon2id
// (its salt and cost kept in the file), and each file's body sealed with XChaCha20-Poly1305 so
// that a wrong password or an altered byte is refused.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tab {

struct Chiave {
    std::array<unsigned char, 32> bytes{};
};

struct ParametriChiave {
    std::array<unsigned char, 16> sale{};
    uint32_t operazioni = 2;
    uint32_t memoriaKiB = 8192;
};

ParametriChiave nuoviParametri();
// The table's key, derived from the password (the slow step, once per save or opening).
Chiave derivaChiave(const std::string& password, const ParametriChiave& p);
// The key of one of the table's files (`file` numbers the file).
Chiave chiaveFile(const Chiave& tabella, uint64_t file);

// The body sealed with a fresh nonce: nonce, then ciphertext and tag. `intestazione` is
// authenticated with it.
std::string sigilla(const std::string& corpo, const std::string& intestazione, const Chiave& k);
// The body back, or nothing when the key is wrong or a byte was changed.
std::optional<std::string> apriSigillo(const std::string& sigillo, const std::string& intestazione,
                                       const Chiave& k);

}  // namespace tab
