#include "stampante_qt.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPrinterInfo>

#include "dialogs.h"
#include "errors.h"
#include "immagine_canvas.h"

namespace schede {

bool StampanteQt::scegli(const std::string& title) {
    return plat::dialogs().print(title, &printer_);
}

void StampanteQt::seleziona(int index) {
    QList<QPrinterInfo> all = QPrinterInfo::availablePrinters();
    if (index < 0 || index >= all.size()) throw plat::RuntimeError("Printer index out of range");
    printer_.setPrinterName(all[index].printerName());
}

CapacitaStampante StampanteQt::capacita() const {
    // Everything in the device's pixels at its resolution, from the page and its margins, so
    // that it holds whether or not a job is running on the whole sheet.
    const int res = printer_.resolution();
    const QPageLayout layout = printer_.pageLayout();
    const QRect paper = layout.fullRectPixels(res);
    const QMargins margins = layout.marginsPixels(res);
    const QRectF paperMM = layout.fullRect(QPageLayout::Millimeter);
    const QMarginsF marginsMM = layout.margins(QPageLayout::Millimeter);
    CapacitaStampante c;
    c.physicalWidth = paper.width();
    c.physicalHeight = paper.height();
    c.offsetX = margins.left();
    c.offsetY = margins.top();
    c.resX = printer_.logicalDpiX();
    c.resY = printer_.logicalDpiY();
    c.horzRes = paper.width() - margins.left() - margins.right();
    c.vertRes = paper.height() - margins.top() - margins.bottom();
    // As the device reports them; the densities come from the resolution, not from these.
    c.horzSizeMM = paperMM.width() - marginsMM.left() - marginsMM.right();
    c.vertSizeMM = paperMM.height() - marginsMM.top() - marginsMM.bottom();
    return c;
}

std::unique_ptr<Canvas> StampanteQt::nuovaImmagine(int width, int height) {
    // The slips of one print are pictures of one size, and fresh memory costs more than
    // drawing a slip: the next picture takes the memory of the last one, made white.
    if (riserva_.size() == QSize(width, height) && riserva_.isDetached()) {
        QImage img = std::move(riserva_);
        img.fill(1);
        return std::make_unique<ImmagineCanvas>(std::move(img));
    }
    riserva_ = QImage();
    return std::make_unique<ImmagineCanvas>(ImmagineCanvas::immagineStampa(width, height));
}

void StampanteQt::BeginDoc(const std::string& title) {
    // The job holds the event loop until it ends: the windows first paint what is pending,
    // the parts a print dialog just closed had covered above all, so that no ghost of it stays
    // on the screen. The user's input waits for the end of the print.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    printer_.setDocName(QString::fromStdString(title));
    // The job paints on the whole sheet, its origin on the paper's corner. Qt writes the page's
    // origin at the printable area's corner as a decimal number a hair short of it, and a
    // rasteriser (the PDF renderer, the print filters) then puts a picture one pixel off and
    // stretches it by one; from the paper's corner every position is a whole number of pixels.
    const CapacitaStampante c = capacita();
    originX_ = c.offsetX;
    originY_ = c.offsetY;
    fullPagePrima_ = printer_.fullPage();
    printer_.setFullPage(true);
    if (!painter_.begin(&printer_)) {
        printer_.setFullPage(fullPagePrima_);
        throw plat::RuntimeError("Printer is not currently printing");
    }
    // A lossy picture would blur the edges of the marks.
    painter_.setRenderHint(QPainter::LosslessImageRendering);
}

void StampanteQt::disegna(const Canvas& picture, int x, int y) {
    const QImage& image = static_cast<const ImmagineCanvas&>(picture).image();
    // Rasterisers paint every pixel that a picture's edge touches, so a picture ending on a
    // pixel's edge would take one pixel more and be stretched by it; a hundredth of a pixel
    // short, it ends within its last pixel and lies on the device's pixels one to one.
    constexpr double kCorto = 0.01;
    painter_.drawImage(
        QRectF(originX_ + x, originY_ + y, image.width() - kCorto, image.height() - kCorto), image);
    riserva_ = image;
}

void StampanteQt::EndDoc() {
    if (!painter_.isActive()) return;
    painter_.end();
    printer_.setFullPage(fullPagePrima_);
}

std::string StampanteQt::fileUscita() const {
    return printer_.outputFileName().toStdString();
}

void StampanteQt::impostaFileUscita(const std::string& path) {
    printer_.setOutputFileName(QString::fromStdString(path));
}

}  // namespace schede
