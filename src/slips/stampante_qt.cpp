#include "stampante_qt.h"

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
    CapacitaStampante c;
    QRectF paper = printer_.paperRect(QPrinter::DevicePixel);
    QRectF page = printer_.pageRect(QPrinter::DevicePixel);
    QRectF pageMM = printer_.pageRect(QPrinter::Millimeter);
    c.physicalWidth = qRound(paper.width());
    c.physicalHeight = qRound(paper.height());
    c.offsetX = qRound(page.left() - paper.left());
    c.offsetY = qRound(page.top() - paper.top());
    c.resX = printer_.logicalDpiX();
    c.resY = printer_.logicalDpiY();
    c.horzRes = qRound(page.width());
    c.vertRes = qRound(page.height());
    // The exact size in millimetres, so the densities carry no rounding of whole millimetres.
    c.horzSizeMM = pageMM.width();
    c.vertSizeMM = pageMM.height();
    return c;
}

std::unique_ptr<Canvas> StampanteQt::nuovaImmagine(int width, int height) {
    return std::make_unique<ImmagineCanvas>(ImmagineCanvas::immagineMono(width, height));
}

void StampanteQt::BeginDoc(const std::string& title) {
    printer_.setDocName(QString::fromStdString(title));
    if (!painter_.begin(&printer_)) throw plat::RuntimeError("Printer is not currently printing");
}

void StampanteQt::disegna(const Canvas& picture, int x, int y) {
    painter_.drawImage(QPoint(x, y), static_cast<const ImmagineCanvas&>(picture).image());
}

void StampanteQt::EndDoc() {
    if (painter_.isActive()) painter_.end();
}

}  // namespace schede
