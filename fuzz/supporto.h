#pragma once
// What the fuzz targets share: one scratch folder per process, emptied for every input, the
// splitting of one input into several files, and the check that stops the run on a broken
// property with a message saying which.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// The input as text.
inline std::string_view testo(const uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The process's scratch folder, with a trailing "/"; created at the first call and removed at
// exit. svuota() removes everything in it.
const std::string& cartella();
void svuota();

// Writes bytes to cartella() + name.
void scrivi(const std::string& name, std::string_view bytes);
// The bytes of a file; throws when it cannot be read.
std::string leggi(const std::string& path);
// The names in cartella(), sorted.
std::vector<std::string> elenco();

// The input cut at every kSeparatore into exactly n pieces: missing pieces are empty, the
// pieces past the n-th stay in the last one.
inline constexpr std::string_view kSeparatore = "\n=#=\n";
std::vector<std::string> pezzi(std::string_view input, std::size_t n);

// A broken property: prints what and aborts, so that libFuzzer keeps the input.
[[noreturn]] void guasto(const std::string& what);
inline void verifica(bool ok, const std::string& what) {
    if (!ok) guasto(what);
}

}  // namespace fuzz
