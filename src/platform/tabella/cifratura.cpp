/*
 * Seals and opens the table files with libsodium. A master key is stretched from the password with
 * Argon2id, using a salt and cost that the caller stores. Each file then gets its own subkey, and
 * each body is encrypted and authenticated with XChaCha20-Poly1305 under a random nonce. Every
 * public function first calls the shared one-time start, so callers need no setup.
 */
#include "cifratura.h"

#include <sodium.h>

#include <stdexcept>

#include "errors.h"

namespace tab {

namespace {

void avvia() {
    // The static local runs sodium_init once and keeps the result. sodium_init returns 1 when
    // already started, so only a negative value is failure.
    static const bool pronta = sodium_init() >= 0;
    if (!pronta) throw plat::RuntimeError("La libreria di cifratura non si avvia");
}

// Fixed context for every subkey derivation; changing these bytes changes every file key, so saved
// tables would no longer open.
constexpr char kContesto[crypto_kdf_CONTEXTBYTES] = {'Q', 'Z', 'T', 'A', 'B', 'E', 'L', 'L'};

}  // namespace

ParametriChiave nuoviParametri() {
    avvia();
    ParametriChiave p;
    // Only the salt is random; the cost stays at the ParametriChiave defaults, 2 passes over 8192
    // KiB.
    randombytes_buf(p.sale.data(), p.sale.size());
    return p;
}

Chiave derivaChiave(const std::string& password, const ParametriChiave& p) {
    avvia();
    // The cost comes from the file: refuse what no file of ours holds, so a damaged header
    // cannot ask for gigabytes.
    if (p.operazioni < crypto_pwhash_OPSLIMIT_MIN || p.operazioni > 16 || p.memoriaKiB < 8 ||
        p.memoriaKiB > 262144)
        throw plat::RuntimeError("I parametri della chiave della tabella non sono validi");
    Chiave master;
    if (crypto_pwhash(master.bytes.data(), master.bytes.size(), password.data(), password.size(),
                      p.sale.data(), p.operazioni, static_cast<size_t>(p.memoriaKiB) * 1024,
                      crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw plat::RuntimeError("La chiave della tabella non si può ricavare dalla password");
    return master;
}

Chiave chiaveFile(const Chiave& tabella, uint64_t file) {
    avvia();
    Chiave k;
    // The file number is the subkey id, so the rows file (1) and the index file (2) are sealed
    // under different keys taken from one slow password step.
    crypto_kdf_derive_from_key(k.bytes.data(), k.bytes.size(), file, kContesto,
                               tabella.bytes.data());
    return k;
}

std::string sigilla(const std::string& corpo, const std::string& intestazione, const Chiave& k) {
    avvia();
    // Nonce, ciphertext and tag in one string: a 10-byte body gives 24 + 10 + 16 = 50 bytes.
    std::string out(crypto_aead_xchacha20poly1305_ietf_NPUBBYTES + corpo.size() +
                        crypto_aead_xchacha20poly1305_ietf_ABYTES,
                    '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    randombytes_buf(nonce, crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
    unsigned long long len = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        nonce + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES, &len,
        reinterpret_cast<const unsigned char*>(corpo.data()), corpo.size(),
        reinterpret_cast<const unsigned char*>(intestazione.data()), intestazione.size(), nullptr,
        nonce, k.bytes.data());
    out.resize(crypto_aead_xchacha20poly1305_ietf_NPUBBYTES + len);
    return out;
}

std::optional<std::string> apriSigillo(const std::string& sigillo, const std::string& intestazione,
                                       const Chiave& k) {
    avvia();
    constexpr std::size_t n = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
    // Anything shorter than nonce plus tag (40 bytes) cannot be a seal and is refused before
    // decrypting.
    if (sigillo.size() < n + crypto_aead_xchacha20poly1305_ietf_ABYTES) return std::nullopt;
    auto* nonce = reinterpret_cast<const unsigned char*>(sigillo.data());
    std::string corpo(sigillo.size() - n - crypto_aead_xchacha20poly1305_ietf_ABYTES, '\0');
    unsigned long long len = 0;
    // The tag covers the ciphertext and intestazione together, so a wrong key, a changed byte, or
    // a header other than the one sealed with all fail here alike.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(
            reinterpret_cast<unsigned char*>(corpo.data()), &len, nullptr, nonce + n,
            sigillo.size() - n, reinterpret_cast<const unsigned char*>(intestazione.data()),
            intestazione.size(), nonce, k.bytes.data()) != 0)
        return std::nullopt;
    corpo.resize(len);
    return corpo;
}

}  // namespace tab
