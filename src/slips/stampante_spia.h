#pragma once
// For window tests: the window's Qt printer, which runs `primo` when the first picture goes to
// the page, so that a test looks at the screen while a job is being rendered.
#include <functional>
#include <utility>

#include "stampante_qt.h"

namespace schedetest {

struct StampanteSpia : schede::StampanteQt {
    using StampanteQt::StampanteQt;
    std::function<void()> primo;
    void disegna(const schede::Canvas& picture, int x, int y) override {
        if (primo) std::exchange(primo, nullptr)();
        StampanteQt::disegna(picture, x, y);
    }
};

}  // namespace schedetest
