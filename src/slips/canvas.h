#pragma once
// What the slip drawing needs of a picture or a page: its size and a few black or coloured
// shapes. The window side implements it on a QImage or on the printer.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace schede {

inline constexpr uint32_t clBlack = 0x000000;
inline constexpr uint32_t clGreen = 0x008000;
inline constexpr uint32_t clPurple = 0x800080;

class Canvas {
  public:
    virtual ~Canvas() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // A filled black disc: the ellipse within the rectangle from (left, top) to (right, bottom).
    virtual void ellipse(int left, int top, int right, int bottom) = 0;
    virtual void line(int x1, int y1, int x2, int y2, uint32_t colour) = 0;
    virtual void polygon(const std::vector<std::pair<int, int>>& points, uint32_t colour) = 0;
    // Black text with its top-left corner at (x, y), `pixels` high, in the default typeface.
    virtual void text(int x, int y, const std::string& utf8, int pixels, bool bold) = 0;
    // The same in a named typeface; a canvas without typefaces uses its default one.
    virtual void scritta(int x, int y, const std::string& utf8, int pixels, bool bold,
                         const std::string& typeface) {
        text(x, y, utf8, pixels, bold);
    }
};

}  // namespace schede
