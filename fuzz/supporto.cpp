/*
 * Implements the shared fuzz helpers: one scratch folder per process, made lazily through a
 * function-local static so every helper that names cartella() triggers its creation, plus writing,
 * reading and listing files there, cutting one input into n pieces, and the aborting report of a
 * broken property. The folder is removed when static destructors run at a normal exit.
 */
#include "supporto.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fuzz {

namespace fs = std::filesystem;

namespace {

struct Scratch {
    std::string path;
    Scratch() {
        // In memory where the machine has it: the readers' files are flushed to disk as they
        // are written, and a disk would make every input slow.
        const char* tmp = std::getenv("TMPDIR");
        // The base is /dev/shm when writable, else a non-empty TMPDIR, else /tmp.
        std::string base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm"
                           : tmp && *tmp                   ? tmp
                                                           : "/tmp";
        std::string templ = base + "/merolan-fuzz.XXXXXX";
        // mkdtemp fills the XXXXXX of templ in place, so templ becomes the created path; without a
        // folder no target can run, hence the abort.
        if (!::mkdtemp(templ.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        path = templ + "/";
    }
    ~Scratch() {
        std::error_code ec;
        // The error_code overload keeps removal at exit from throwing.
        fs::remove_all(path, ec);
    }
};

Scratch& scratch() {
    static Scratch s;
    return s;
}

}  // namespace

const std::string& cartella() {
    return scratch().path;
}

void svuota() {
    std::error_code ec;
    // Errors are swallowed; an iteration error ends the loop early.
    for (const auto& e : fs::directory_iterator(cartella(), ec)) fs::remove_all(e.path(), ec);
}

void scrivi(const std::string& name, std::string_view bytes) {
    std::ofstream out(cartella() + name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) guasto("cannot write the scratch file " + name);
}

std::string leggi(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> elenco() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(cartella()))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> pezzi(std::string_view input, std::size_t n) {
    std::vector<std::string> out;
    // The +1 keeps the last slot for the remainder: with n=3 and "a", "b", "c", "d" joined by
    // kSeparatore, the pieces are "a", "b" and "c" plus separator plus "d".
    while (out.size() + 1 < n) {
        auto at = input.find(kSeparatore);
        if (at == std::string_view::npos) break;
        out.emplace_back(input.substr(0, at));
        input.remove_prefix(at + kSeparatore.size());
    }
    out.emplace_back(input);
    // Pads missing pieces with empty strings, and gives an empty vector when n is 0.
    out.resize(n);
    return out;
}

void guasto(const std::string& what) {
    std::fprintf(stderr, "\n*** broken property: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace fuzz
