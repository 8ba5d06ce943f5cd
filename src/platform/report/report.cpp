/*
 * Paints prepared reports and routes preview and design requests. Each object's millimetre
 * geometry is scaled by the device's dots per millimetre and drawn as fill, clipped text and frame
 * sides; paintReport sets the sheet's layout and then draws page after page, either into a PDF
 * writer or into the print preview's printer whenever the preview asks. A single file-wide display
 * pointer, when set, takes preview and design requests in place of the modal windows;
 * ReportRecorder installs itself on construction and restores the previous display on destruction.
 * Report's methods catch RuntimeError and show the error box instead of passing it on.
 */
#include "report.h"

#include <fmt/format.h>

#include <QFont>
#include <QLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

#include "dialogs.h"
#include "errors.h"
#include "files.h"
#include "qt_dialogs.h"
#include "report_designer.h"
#include "report_format.h"

namespace plat {

namespace {

// The installed display, not owned; null lets the real preview and designer windows open.
ReportDisplay* gDisplay = nullptr;

// Unpacks 0xRRGGBB: 0x336699 gives red 0x33, green 0x66 and blue 0x99; any top byte is dropped.
QColor rgb(uint32_t c) {
    return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

QPageLayout pageLayout(const ReportPage& p) {
    // A sheet wider than tall is the standard size turned, so printers recognise it.
    bool landscape = p.width > p.height;
    // A 297 x 210 mm sheet becomes a 210 x 297 page size marked Landscape.
    QSizeF size = landscape ? QSizeF(p.height, p.width) : QSizeF(p.width, p.height);
    return QPageLayout(QPageSize(size, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Line breaks of a text as the painter wants them.
QString printable(const std::string& text) {
    QString s = qs(text);
    // CRLF has to go first, or the lone-CR step below would turn each "\r\n" into two line breaks.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

void paintObject(QPainter& p, const ReportObject& o, double dpmmX, double dpmmY) {
    // Template units are millimetres: at 96 dpi one millimetre is about 3.78 pixels, so a 10 mm
    // wide object is about 38 pixels wide.
    QRectF box(o.left * dpmmX, o.top * dpmmY, o.width * dpmmX, o.height * dpmmY);
    if (o.fill != kNoFill) p.fillRect(box, rgb(o.fill));
    if (!o.text.empty()) {
        QFont f(qs(o.font.family));
        f.setPointSizeF(o.font.size);
        f.setBold(o.font.bold);
        f.setItalic(o.font.italic);
        f.setUnderline(o.font.underline);
        p.setFont(f);
        p.setPen(rgb(o.font.colour));
        int flags = 0;
        flags |= o.hAlign == HAlign::Left     ? Qt::AlignLeft
                 : o.hAlign == HAlign::Center ? Qt::AlignHCenter
                                              : Qt::AlignRight;
        flags |= o.vAlign == VAlign::Top      ? Qt::AlignTop
                 : o.vAlign == VAlign::Middle ? Qt::AlignVCenter
                                              : Qt::AlignBottom;
        if (o.wordWrap) flags |= Qt::TextWordWrap;
        // A little room inside the frame, as a printed cell has.
        double padX = 0.7 * dpmmX, padY = 0.4 * dpmmY;
        QRectF inner = box.adjusted(padX, padY, -padX, -padY);
        // The clip keeps overflowing text inside its box, and restore lifts it before the frame is
        // drawn.
        p.save();
        p.setClipRect(box);
        p.drawText(inner, flags, printable(o.text));
        p.restore();
    }
    const ReportFrame& fr = o.frame;
    // A frame with sides set but width 0 draws nothing.
    if (fr.any() && fr.width > 0) {
        QPen pen(rgb(fr.colour));
        // Every side uses the horizontal scale, even the horizontal lines.
        pen.setWidthF(fr.width * dpmmX);
        pen.setCapStyle(Qt::SquareCap);
        p.setPen(pen);
        if (fr.left) p.drawLine(box.topLeft(), box.bottomLeft());
        if (fr.top) p.drawLine(box.topLeft(), box.topRight());
        if (fr.right) p.drawLine(box.topRight(), box.bottomRight());
        if (fr.bottom) p.drawLine(box.bottomLeft(), box.bottomRight());
    }
}

}  // namespace

void paintReportPage(QPainter& painter, const PreparedReport& report, std::size_t pageIndex) {
    // An index past the last page draws nothing.
    if (pageIndex >= report.pages.size()) return;
    QPaintDevice* d = painter.device();
    // At 600 dpi, as the PDF writer uses, 600 / 25.4 gives about 23.6 dots per millimetre.
    double dpmmX = d->logicalDpiX() / 25.4;
    double dpmmY = d->logicalDpiY() / 25.4;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const auto& po : report.pages[pageIndex].objects)
        paintObject(painter, po.object, dpmmX, dpmmY);
}

bool paintReport(QPagedPaintDevice& device, const PreparedReport& report) {
    // Set before the painter begins, so the first page already has the report's size.
    device.setPageLayout(pageLayout(report.page));
    QPainter painter;
    if (!painter.begin(&device)) return false;
    for (std::size_t i = 0; i < report.pages.size(); ++i) {
        // A new page only between pages; one before the first would leave the first sheet blank.
        if (i > 0) device.newPage();
        paintReportPage(painter, report, i);
    }
    painter.end();
    return true;
}

void writeReportPdf(const PreparedReport& report, const std::string& path) {
    QPdfWriter writer(qs(path));
    writer.setResolution(600);
    writer.setTitle(qs(report.title));
    writer.setCreator(QStringLiteral("merolan"));
    if (!paintReport(writer, report))
        throw RuntimeError(fmt::format("Impossibile scrivere il file \"{}\".", bareFileName(path)));
}

void previewReport(const PreparedReport& prepared, QWidget* parent) {
    // A display installed by tests takes the request, and no window opens.
    if (gDisplay) {
        gDisplay->preview(prepared, parent);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    // Full page puts the origin at the sheet's corner, as paintReportPage expects, not at the
    // printable margin.
    printer.setFullPage(true);
    printer.setDocName(qs(prepared.title));
    printer.setPageLayout(pageLayout(prepared.page));
    QPrintPreviewDialog dlg(&printer, parent);
    dlg.setWindowTitle(prepared.title.empty()
                           ? QStringLiteral("Anteprima di stampa")
                           : QStringLiteral("Anteprima di stampa - ") + qs(prepared.title));
    // The lambda holds prepared by reference, which stays valid because exec below returns before
    // this function does.
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg,
                     [&prepared](QPrinter* p) { paintReport(*p, prepared); });
    // Never so narrow that its toolbar puts buttons away behind its arrow, nor so low that no
    // page shows; as tall as a page wants, but never taller than the screen.
    if (const QToolBar* bar = dlg.findChild<QToolBar*>()) {
        const QMargins m = dlg.layout() ? dlg.layout()->contentsMargins() : QMargins();
        // A toolbar hinting 700 pixels inside margins of 9 gives a minimum width of 718.
        dlg.setMinimumSize(bar->sizeHint().width() + m.left() + m.right(), 400);
    }
    fitWindowToScreen(dlg, QSize(900, 1000));
    dlg.exec();
}

ReportDisplay* setReportDisplay(ReportDisplay* d) {
    ReportDisplay* old = gDisplay;
    gDisplay = d;
    return old;
}

ReportRecorder::ReportRecorder() {
    // Keeps the display it replaced so the destructor can put it back; recorders must end in
    // reverse order of creation.
    previous_ = setReportDisplay(this);
}
ReportRecorder::~ReportRecorder() {
    setReportDisplay(previous_);
}

bool Report::loadFromFile(const std::string& name) {
    std::string path = findNoCase("", name);
    try {
        // Assigned only on success, so a failed read leaves the earlier template and path in
        // place.
        tmpl_ = readReportTemplate(path);
    } catch (const RuntimeError& e) {
        messageDlg(e.what(), Icon::Error);
        return false;
    }
    path_ = path;
    loaded_ = true;
    return true;
}

bool Report::setFill(const std::string& objectName, uint32_t rgb) {
    ReportObject* o = findObject(objectName);
    if (!o) return false;
    o->fill = rgb;
    return true;
}

PreparedReport Report::prepare() {
    return prepareReport(tmpl_, host_);
}

void Report::showPreview(QWidget* parent) {
    if (!loaded_) return;
    PreparedReport prepared;
    try {
        prepared = prepare();
    } catch (const RuntimeError& e) {
        messageDlg(e.what(), Icon::Error);
        return;
    }
    previewReport(prepared, parent);
}

bool Report::exportPdf(const std::string& path) {
    if (!loaded_) return false;
    try {
        writeReportPdf(prepare(), path);
    } catch (const RuntimeError& e) {
        messageDlg(e.what(), Icon::Error);
        return false;
    }
    return true;
}

void Report::design(QWidget* parent) {
    // With no template loaded yet the designer opens empty, and the user opens a file there.
    std::string path = loaded_ ? path_ : std::string();
    if (gDisplay) {
        gDisplay->design(path, parent);
    } else {
        ReportDesigner designer(parent);
        // If the designer cannot open the file, the template is not read again.
        if (!path.empty() && !designer.openFile(path)) return;
        designer.exec();
    }
    // A template that fails to read after designing is ignored, and the one held before stays.
    if (!loaded_) return;
    // What the designer saved is what prints next.
    try {
        tmpl_ = readReportTemplate(path_);
    } catch (const RuntimeError&) {
    }
}

}  // namespace plat
