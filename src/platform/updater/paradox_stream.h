#pragma once
// What the Paradox reader and writer share: pxlib's documents on a stream held in memory, and
// pxlib's error texts caught instead of printed.
// pxlib's header declares C functions without saying so.
extern "C" {
#include <paradox.h>
}

#include <cstdio>
#include <string>

namespace plat::px {

struct Memory {
    std::string data;
    std::size_t pos = 0;
};

// A pxlib document whose first error lands in `error` (pxlib's English text) and `errorType`.
struct Doc {
    Doc();
    ~Doc();
    Doc(const Doc&) = delete;
    Doc& operator=(const Doc&) = delete;
    // The cause of the first error in Italian, by its kind: pxlib's texts are English only.
    std::string reason() const;
    pxdoc_t* d = nullptr;
    std::string error;
    int errorType = 0;
    Memory memory;
    std::FILE* file = nullptr;  // what pxlib wrote its header through, before the hand-over
    bool open = false;
    // Moves the document's stream from `file` onto `memory`: the bytes written so far are
    // taken over and every later read and write stays in memory.
    void useMemory(std::size_t size);
};

}  // namespace plat::px
