#pragma once
// A picture of the shell decoded at build time: this header, the ICC profile of its colour space
// (none when the picture names no colour space), then bytesPerLine × height bytes of pixels in
// the QImage format `formato`, as Qt's reader gave them.
#include <cstdint>

namespace shell {

struct IntestazionePixel {
    char marca[4];  // "QZPX"
    uint32_t larghezza;
    uint32_t altezza;
    uint32_t bytesPerLine;
    uint32_t formato;  // a QImage::Format
    uint32_t icc;      // bytes of the ICC profile
};
static_assert(sizeof(IntestazionePixel) == 24, "no padding in the header");

}  // namespace shell
