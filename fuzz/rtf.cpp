// The rich-text reader: any bytes read as paragraphs of runs whose text is valid UTF-8.
#include "rtf_reader.h"
#include "supporto.h"

namespace {

bool utf8Valido(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // n counts the continuation bytes a lead byte announces: 0xxxxxxx gives 0, 110xxxxx 1,
        // 1110xxxx 2, 11110xxx 3; a stray continuation byte or 11111xxx gives 9, which rejects.
        // For C3 A9, C3>>5 is 6, so n is 1.
        std::size_t n = c < 0x80         ? 0
                        : (c >> 5) == 6  ? 1
                        : (c >> 4) == 14 ? 2
                        : (c >> 3) == 30 ? 3
                                         : 9;
        // Rejects a sequence that runs past the end: a lone C3 as the last byte has i+1 equal to
        // the size.
        if (n == 9 || i + n >= s.size()) return false;
        for (std::size_t k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n + 1;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<upd::RtfParagraph> par = upd::leggiRtf(fuzz::testo(data, size));
    for (const upd::RtfParagraph& p : par)
        for (const upd::RtfRun& r : p.runs) {
            fuzz::verifica(utf8Valido(r.text), "a run's text is UTF-8");
            fuzz::verifica(!r.colour || *r.colour <= 0xFFFFFF, "a colour is 0xRRGGBB");
            fuzz::verifica(r.size >= 0 && r.size <= 2000, "a size is 0 or a sensible one");
        }
    return 0;
}
