#pragma once
// The slip drawing on a QImage: the 1-bit page picture of a printed slip, or the colour overlay
// of the preview.
#include <QImage>

#include "canvas.h"

namespace schede {

class ImmagineCanvas : public Canvas {
  public:
    explicit ImmagineCanvas(QImage image) : img_(std::move(image)) {}
    // A white 1-bit picture with the palette white, black.
    static QImage immagineMono(int width, int height);
    // The same picture as a printer takes it: palette black, white, so black is index 0. Qt's
    // PDF writer, under the print queues too, keeps only that order as a 1-bit picture; the
    // other it turns into a colour one, 24 times larger, converted and compressed at every job.
    static QImage immagineStampa(int width, int height);

    const QImage& image() const { return img_; }
    QImage& image() { return img_; }

    int width() const override { return img_.width(); }
    int height() const override { return img_.height(); }
    void ellipse(int left, int top, int right, int bottom) override;
    void line(int x1, int y1, int x2, int y2, uint32_t colour) override;
    void polygon(const std::vector<std::pair<int, int>>& points, uint32_t colour) override;
    void text(int x, int y, const std::string& utf8, int pixels, bool bold) override;
    void scritta(int x, int y, const std::string& utf8, int pixels, bool bold,
                 const std::string& typeface) override;

  private:
    // Whether black is index 1 of a 1-bit picture, as the palette says.
    bool neroUno() const;
    void nero(int x, int y);
    // Pixels x0..x1 of row y black, clipped to the picture.
    void riga(int y, int x0, int x1);
    QImage img_;
};

}  // namespace schede
