#pragma once
// The pending update archive: a "Quarzana.zip" left in the working directory is unpacked there
// at start-up, all or nothing, and then deleted.
#include <functional>
#include <string>
#include <vector>

namespace shell {

inline constexpr const char* kZipAggiornamento = "Quarzana.zip";

// The path of the pending update archive in dir (empty: the working directory), the name
// matched without regard to case; empty when there is none.
std::string aggiornamentoPendente(const std::string& dir);

// A set of files that an update replaces only whole: when the zip holds one file of `nomi`, it
// must hold every one, each with as many records (of its size in `record`, in the order of
// `nomi`) as the first, and `carica` must load them as the update would leave them (pathOf
// gives where each file is then; it throws plat::RuntimeError with the loader's error).
struct Verifica {
    std::vector<std::string> nomi;
    std::vector<std::size_t> record;
    std::function<void(const std::function<std::string(const std::string&)>& pathOf)> carica;
};

// Unpacks the zip at zipPath into dir (empty: the working directory) by the bare file names of
// its entries: folders stored in the zip are not recreated and nothing is ever written outside
// dir. An existing file of the same name, matched without regard to case, is overwritten.
// A zip that holds one bare name twice (in any letter case) is refused: which of the two was
// meant cannot be told. Every entry is streamed to a temporary file beside its target and the
// files are replaced together through the file-set replacement once all are complete and, when
// given, `verifica` holds for them; then the zip is deleted. Returns the names written.
// On failure throws plat::RuntimeError with the reason and the path of the zip, which is kept
// (so the refusal comes back at the next start until the user removes it); the files of dir
// are then as they were.
std::vector<std::string> applicaAggiornamento(const std::string& zipPath, const std::string& dir,
                                              const Verifica* verifica = nullptr);

}  // namespace shell
