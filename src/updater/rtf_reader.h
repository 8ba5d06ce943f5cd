#pragma once
// A small reader of rich text files: it keeps the paragraphs, bold and italic, text colours
// (the colour table) and font sizes, and the characters of the code page (Windows-1252) and of
// Unicode escapes. Font faces, tables and pictures are passed over. A file that is not rich text
// reads as plain text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace upd {

struct RtfRun {
    std::string text;  // UTF-8; "\n" is a line break inside the paragraph
    bool bold = false;
    bool italic = false;
    std::optional<uint32_t> colour;  // 0xRRGGBB; none: the text's usual colour
    int size = 0;                    // in half points; 0: the usual size
    bool operator==(const RtfRun&) const = default;
};

struct RtfParagraph {
    std::vector<RtfRun> runs;
    bool operator==(const RtfParagraph&) const = default;
};

std::vector<RtfParagraph> leggiRtf(std::string_view data);

}  // namespace upd
