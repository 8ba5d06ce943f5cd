/*
 * Dialog that edits a report template. A tree lists the page, each band and the objects on each
 * band; selecting an item fills the page, band or object pane of controls from the template. Every
 * control change goes to applyControls, which rebuilds a copy, validates it and keeps it only when
 * valid and different, then redraws the preview. The preview lays out a copy with EchoHost, paints
 * page 0 into an image, outlines the margins and the selection, and is rescaled to the label
 * whenever the label is resized. modified_ is set by edits and cleared by opening or saving;
 * askSave guards opening another file and closing.
 */
#include "report_designer.h"

#include <fmt/format.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs.h"
#include "errors.h"
#include "files.h"
#include "qt_dialogs.h"
#include "report.h"
#include "report_format.h"

namespace plat {

namespace {

// At this resolution a 210 mm wide page becomes 909 pixels wide (210 / 25.4 * 110).
constexpr int kPreviewDpi = 110;

// The preview shows each placeholder as it is written and the template's own record counts.
class EchoHost : public ReportHost {
  public:
    // A placeholder named titolo prints as "[titolo]".
    std::string value(const std::string& name) override { return "[" + name + "]"; }
};

// Lengths in millimetres from 0 to max, with two decimals and half-millimetre steps.
QDoubleSpinBox* mmBox(double max) {
    auto* s = new QDoubleSpinBox;
    s->setDecimals(2);
    s->setRange(0, max);
    s->setSingleStep(0.5);
    s->setSuffix(QStringLiteral(" mm"));
    return s;
}

QString colourText(uint32_t c) {
    // Only the low 24 bits are shown, so 0x123456 gives "#123456" and any higher bits are dropped.
    return QString::asprintf("#%06X", c & 0xFFFFFF);
}

// "#RRGGBB" or, where allowed, empty for no fill; nullopt when the text is neither.
std::optional<uint32_t> readColour(const QString& text, bool emptyIsNone) {
    QString t = text.trimmed();
    if (t.isEmpty() && emptyIsNone) return kNoFill;
    // Anything but '#' followed by exactly six characters is rejected, e.g. "#FF80".
    if (t.size() != 7 || t[0] != QLatin1Char('#')) return std::nullopt;
    bool ok = false;
    // Base 16 parsing rejects non-hex characters; "#FF8000" gives 0xFF8000.
    uint32_t v = t.mid(1).toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    return v;
}

// The band types as the designer names them; the template files keep their own keywords.
QString bandTypeCaption(BandType t) {
    switch (t) {
        case BandType::Title:
            return QStringLiteral("Titolo");
        case BandType::PageHeader:
            return QStringLiteral("Intestazione di pagina");
        case BandType::Data:
            return QStringLiteral("Dati");
        case BandType::PageFooter:
            return QStringLiteral("Piè di pagina");
    }
    // Reached only for a value outside the four enumerators.
    return {};
}

}  // namespace

ReportDesigner::ReportDesigner(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Modello di stampa"));

    tree_ = new QTreeWidget;
    tree_->setHeaderLabels({QStringLiteral("Elemento"), QStringLiteral("Tipo o testo")});
    tree_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    tree_->setMinimumWidth(200);
    // Every selection change, by mouse or by selectItem, goes through showItem.
    connect(tree_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* cur, QTreeWidgetItem*) { showItem(cur); });

    auto* btnApri = new QPushButton(QStringLiteral("Apri..."));
    auto* btnSalva = new QPushButton(QStringLiteral("Salva"));
    auto* btnAnteprima = new QPushButton(QStringLiteral("Anteprima"));
    auto* btnChiudi = new QPushButton(QStringLiteral("Chiudi"));
    connect(btnAnteprima, &QPushButton::clicked, this, [this] { btnAnteprimaClick(); });
    connect(btnApri, &QPushButton::clicked, this, [this] { btnApriClick(); });
    connect(btnSalva, &QPushButton::clicked, this, [this] { btnSalvaClick(); });
    // Closing by this button still passes through done, which asks to save.
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnApri);
    buttons->addWidget(btnSalva);
    buttons->addWidget(btnAnteprima);
    buttons->addStretch();
    buttons->addWidget(btnChiudi);

    // Page.
    auto* pagePane = new QWidget;
    auto* pf = new QFormLayout(pagePane);
    edTitle = new QLineEdit;
    spPageW = mmBox(2000);
    spPageH = mmBox(2000);
    spMarL = mmBox(500);
    spMarT = mmBox(500);
    spMarR = mmBox(500);
    spMarB = mmBox(500);
    pf->addRow(QStringLiteral("Titolo dell'anteprima"), edTitle);
    pf->addRow(QStringLiteral("Larghezza del foglio"), spPageW);
    pf->addRow(QStringLiteral("Altezza del foglio"), spPageH);
    pf->addRow(QStringLiteral("Margine sinistro"), spMarL);
    pf->addRow(QStringLiteral("Margine superiore"), spMarT);
    pf->addRow(QStringLiteral("Margine destro"), spMarR);
    pf->addRow(QStringLiteral("Margine inferiore"), spMarB);

    // Band.
    auto* bandPane = new QWidget;
    auto* bf = new QFormLayout(bandPane);
    lbBand = new QLabel;
    spBandH = mmBox(2000);
    spRecords = new QSpinBox;
    // Edits the band's records field, enabled only for data bands by fillControls.
    spRecords->setRange(0, 100000);
    cbMaster = new QComboBox;
    ckNewPage = new QCheckBox(QStringLiteral("Ogni record dopo il primo su una nuova pagina"));
    bf->addRow(QStringLiteral("Banda"), lbBand);
    bf->addRow(QStringLiteral("Altezza"), spBandH);
    bf->addRow(QStringLiteral("Record (se la finestra non li dà)"), spRecords);
    bf->addRow(QStringLiteral("Sotto la banda"), cbMaster);
    bf->addRow(QString(), ckNewPage);

    // Object.
    auto* objPane = new QWidget;
    auto* of = new QFormLayout(objPane);
    lbObject = new QLabel;
    edText = new QPlainTextEdit;
    edText->setMaximumHeight(90);
    spLeft = mmBox(2000);
    spTop = mmBox(2000);
    spWidth = mmBox(2000);
    spHeight = mmBox(2000);
    edFont = new QLineEdit;
    spFontSize = new QDoubleSpinBox;
    spFontSize->setRange(1, 200);
    spFontSize->setDecimals(1);
    spFontSize->setSuffix(QStringLiteral(" pt"));
    ckBold = new QCheckBox(QStringLiteral("Grassetto"));
    ckItalic = new QCheckBox(QStringLiteral("Corsivo"));
    ckUnderline = new QCheckBox(QStringLiteral("Sottolineato"));
    edFontColour = new QLineEdit;
    cbAlign = new QComboBox;
    cbAlign->addItems(
        {QStringLiteral("Sinistra"), QStringLiteral("Centro"), QStringLiteral("Destra")});
    cbVAlign = new QComboBox;
    cbVAlign->addItems(
        {QStringLiteral("In alto"), QStringLiteral("In mezzo"), QStringLiteral("In basso")});
    ckFrameL = new QCheckBox(QStringLiteral("Sinistra"));
    ckFrameT = new QCheckBox(QStringLiteral("Sopra"));
    ckFrameR = new QCheckBox(QStringLiteral("Destra"));
    ckFrameB = new QCheckBox(QStringLiteral("Sotto"));
    spFrameW = mmBox(10);
    spFrameW->setSingleStep(0.1);
    edFrameColour = new QLineEdit;
    edFill = new QLineEdit;
    edFill->setPlaceholderText(QStringLiteral("vuoto: trasparente"));
    ckWrap = new QCheckBox(QStringLiteral("A capo automatico"));
    ckVisible = new QCheckBox(QStringLiteral("Visibile"));
    // Packs several controls side by side at the left of one form row, without margins.
    auto row = [](std::initializer_list<QWidget*> ws) {
        auto* w = new QWidget;
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        for (QWidget* x : ws) l->addWidget(x);
        l->addStretch();
        return w;
    };
    of->addRow(QStringLiteral("Oggetto"), lbObject);
    of->addRow(QStringLiteral("Testo"), edText);
    of->addRow(QStringLiteral("Sinistra, sopra"), row({spLeft, spTop}));
    of->addRow(QStringLiteral("Larghezza, altezza"), row({spWidth, spHeight}));
    of->addRow(QStringLiteral("Carattere"), row({edFont, spFontSize}));
    of->addRow(QString(), row({ckBold, ckItalic, ckUnderline}));
    of->addRow(QStringLiteral("Colore del testo"), edFontColour);
    of->addRow(QStringLiteral("Allineamento"), row({cbAlign, cbVAlign}));
    of->addRow(QStringLiteral("Cornice"), row({ckFrameL, ckFrameT, ckFrameR, ckFrameB}));
    of->addRow(QStringLiteral("Spessore, colore"), row({spFrameW, edFrameColour}));
    of->addRow(QStringLiteral("Sfondo"), edFill);
    of->addRow(QString(), row({ckWrap, ckVisible}));

    // Pane indices 0, 1 and 2 are page, band and object; fillControls relies on this order.
    pages_ = new QStackedWidget;
    pages_->addWidget(pagePane);
    pages_->addWidget(bandPane);
    pages_->addWidget(objPane);

    // The page drawn as large as the room left for it, whatever the window's size.
    preview_ = new QLabel;
    preview_->setMinimumSize(200, 280);
    // With an Ignored size policy the pixmap set into the label never makes the layout grow; the
    // image is rescaled to the label instead.
    preview_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setStyleSheet(QStringLiteral("background: #808080;"));
    // The filter lets eventFilter rescale the image on each resize of the label.
    preview_->installEventFilter(this);

    // The tree, the properties and the page side by side over the buttons, so that the window
    // fits a small screen.
    auto* panes = new QHBoxLayout;
    panes->addWidget(tree_, 0);
    panes->addWidget(pages_, 0, Qt::AlignTop);
    panes->addWidget(preview_, 1);
    auto* main = new QVBoxLayout(this);
    main->addLayout(panes, 1);
    main->addLayout(buttons);

    // Every edit goes straight into the template and the preview.
    auto changed = [this] { applyControls(); };
    // All of these call applyControls; fillControls sets filling_ so that writing values into them
    // does not call it back.
    for (QDoubleSpinBox* s : {spPageW, spPageH, spMarL, spMarT, spMarR, spMarB, spBandH, spLeft,
                              spTop, spWidth, spHeight, spFontSize, spFrameW})
        connect(s, &QDoubleSpinBox::valueChanged, this, changed);
    connect(spRecords, &QSpinBox::valueChanged, this, changed);
    for (QLineEdit* e : {edTitle, edFont, edFontColour, edFill, edFrameColour})
        connect(e, &QLineEdit::textChanged, this, changed);
    for (QCheckBox* c : {ckNewPage, ckBold, ckItalic, ckUnderline, ckWrap, ckVisible, ckFrameL,
                         ckFrameT, ckFrameR, ckFrameB})
        connect(c, &QCheckBox::toggled, this, changed);
    for (QComboBox* c : {cbMaster, cbAlign, cbVAlign})
        connect(c, &QComboBox::currentIndexChanged, this, changed);
    connect(edText, &QPlainTextEdit::textChanged, this, changed);
    // Enter in a box must not open, save or close anything.
    plat::withoutDefaultButton(this);
    // As large as the panes want, where the screen has room for it.
    plat::fitWindowToScreen(*this, QSize(1220, 760));
}

bool ReportDesigner::eventFilter(QObject* watched, QEvent* e) {
    // The event is passed on unchanged, so the label still handles its resize.
    if (watched == preview_ && e->type() == QEvent::Resize) showPreviewImage();
    return QDialog::eventFilter(watched, e);
}

// On a read error the current template, path and selection stay as they were and false is
// returned.
bool ReportDesigner::openFile(const std::string& path) {
    ReportTemplate t;
    try {
        t = readReportTemplate(path);
    } catch (const RuntimeError& e) {
        messageDlg(e.what(), Icon::Error);
        return false;
    }
    tmpl_ = std::move(t);
    path_ = path;
    modified_ = false;
    setWindowTitle(QStringLiteral("Modello di stampa - ") + qs(bareFileName(path)));
    // With selected_ empty, buildTree looks for the item whose stored name is empty, which is the
    // page's.
    selected_.clear();
    buildTree();
    refreshPreview();
    return true;
}

// Cancelling the save question stops the open; the file dialog starts in the current file's
// location, or the current directory when none is open.
void ReportDesigner::btnApriClick() {
    if (!askSave()) return;
    auto path = dialogs().openFile({"Apri un modello di stampa",
                                    "Modelli di stampa (*.frf);;Tutti i file (*)",
                                    path_.empty() ? currentDir() : path_, "frf"});
    if (path) openFile(*path);
}

// With no file open there is nothing to save; a failed write leaves modified_ set and returns
// false, so askSave then stops the open or close.
bool ReportDesigner::btnSalvaClick() {
    if (path_.empty()) return false;
    try {
        writeReportTemplate(path_, tmpl_);
    } catch (const RuntimeError& e) {
        messageDlg(e.what(), Icon::Error);
        return false;
    }
    modified_ = false;
    return true;
}

void ReportDesigner::btnAnteprimaClick() {
    if (path_.empty()) return;
    // The layout works on a copy, so nothing done to the template during the layout reaches tmpl_.
    ReportTemplate copy = tmpl_;
    EchoHost host;
    try {
        previewReport(prepareReport(copy, &host), this);
    } catch (const RuntimeError& e) {
        messageDlg(e.what(), Icon::Error);
    }
}

// True when there is nothing to save or the user answers No; Yes returns the save's result, and
// Cancel returns false.
bool ReportDesigner::askSave() {
    if (!modified_) return true;
    Button b =
        messageDlg(fmt::format("Salvare le modifiche al modello \"{}\"?", bareFileName(path_)),
                   Icon::Question, {Button::Yes, Button::No, Button::Cancel});
    if (b == Button::Cancel) return false;
    if (b == Button::Yes) return btnSalvaClick();
    return true;
}

// Every close path of the dialog, accept and reject alike, ends here; a cancelled question keeps
// the dialog open.
void ReportDesigner::done(int result) {
    if (!askSave()) return;
    QDialog::done(result);
}

void ReportDesigner::buildTree() {
    // Signals are blocked so that clearing and refilling the tree does not call showItem with a
    // half-built tree.
    tree_->blockSignals(true);
    tree_->clear();
    auto* page = new QTreeWidgetItem(tree_, {QStringLiteral("Pagina"), QString()});
    // Column 0's user data holds the name that selectItem and showItem look up; the page's name is
    // empty.
    page->setData(0, Qt::UserRole, QString());
    for (const auto& b : tmpl_.bands) {
        QString type = bandTypeCaption(b.type);
        if (!b.master.empty()) type += QStringLiteral(" sotto ") + qs(b.master);
        auto* bi = new QTreeWidgetItem(tree_, {qs(b.name), type});
        bi->setData(0, Qt::UserRole, qs(b.name));
        for (const auto& o : tmpl_.objects) {
            // Objects are listed under their band by a case-insensitive name match; an object
            // naming no band appears nowhere.
            if (!sameReportName(o.band, b.name)) continue;
            // Line ends become spaces and only 40 characters are shown, so each object takes one
            // line in the tree.
            QString text = qs(o.text)
                               .replace(QLatin1Char('\n'), QLatin1Char(' '))
                               .replace(QLatin1Char('\r'), QLatin1Char(' '));
            auto* oi = new QTreeWidgetItem(bi, {qs(o.name), text.left(40)});
            oi->setData(0, Qt::UserRole, qs(o.name));
        }
        bi->setExpanded(true);
    }
    tree_->blockSignals(false);
    // Only data bands that have no master are offered as masters, after "(nessuna)" at index 0;
    // signals are blocked so refilling calls no applyControls.
    cbMaster->blockSignals(true);
    cbMaster->clear();
    cbMaster->addItem(QStringLiteral("(nessuna)"));
    for (const auto& b : tmpl_.bands)
        if (b.type == BandType::Data && b.master.empty()) cbMaster->addItem(qs(b.name));
    cbMaster->blockSignals(false);
    // The rebuilt tree selects the item chosen before, which also refills the controls and the
    // preview.
    selectItem(selected_);
}

// Selects the first item whose stored name matches; with no match the current item stays and false
// is returned.
bool ReportDesigner::selectItem(const std::string& name) {
    QTreeWidgetItemIterator it(tree_);
    for (; *it; ++it)
        if (sameReportName(us((*it)->data(0, Qt::UserRole).toString()), name)) {
            tree_->setCurrentItem(*it);
            showItem(*it);
            return true;
        }
    return false;
}

void ReportDesigner::showItem(QTreeWidgetItem* item) {
    // The tree reports a null current item while it is being cleared.
    if (!item) return;
    selected_ = us(item->data(0, Qt::UserRole).toString());
    fillControls();
    refreshPreview();
}

void ReportDesigner::fillControls() {
    // filling_ stops the setValue and setText calls below from running applyControls on
    // half-filled controls.
    filling_ = true;
    const ReportPage& p = tmpl_.page;
    edTitle->setText(qs(tmpl_.title));
    spPageW->setValue(p.width);
    spPageH->setValue(p.height);
    spMarL->setValue(p.marginLeft);
    spMarT->setValue(p.marginTop);
    spMarR->setValue(p.marginRight);
    spMarB->setValue(p.marginBottom);
    // The page fields above are always filled; a band is looked up before an object, so a name
    // used by both shows the band.
    if (const ReportBand* b = tmpl_.findBand(selected_)) {
        pages_->setCurrentIndex(1);
        lbBand->setText(qs(b->name) + QStringLiteral(" (") + bandTypeCaption(b->type) +
                        QStringLiteral(")"));
        spBandH->setValue(b->height);
        bool data = b->type == BandType::Data;
        spRecords->setEnabled(data);
        cbMaster->setEnabled(data);
        ckNewPage->setEnabled(data);
        spRecords->setValue(b->records);
        // MatchFixedString compares without case; a master not in the list gives -1 and falls back
        // to "(nessuna)".
        int m = b->master.empty() ? 0 : cbMaster->findText(qs(b->master), Qt::MatchFixedString);
        cbMaster->setCurrentIndex(m < 0 ? 0 : m);
        ckNewPage->setChecked(b->newPage);
    } else if (const ReportObject* o = tmpl_.findObject(selected_)) {
        pages_->setCurrentIndex(2);
        lbObject->setText(qs(o->name) + QStringLiteral(" sulla banda ") + qs(o->band));
        // The editor shows line ends as "\n"; an edit writes the text back with those ends.
        edText->setPlainText(qs(o->text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
        spLeft->setValue(o->left);
        spTop->setValue(o->top);
        spWidth->setValue(o->width);
        spHeight->setValue(o->height);
        edFont->setText(qs(o->font.family));
        spFontSize->setValue(o->font.size);
        ckBold->setChecked(o->font.bold);
        ckItalic->setChecked(o->font.italic);
        ckUnderline->setChecked(o->font.underline);
        edFontColour->setText(colourText(o->font.colour));
        // The combo items follow the enum's order, so the index is the enum value; applyControls
        // casts it back.
        cbAlign->setCurrentIndex(static_cast<int>(o->hAlign));
        cbVAlign->setCurrentIndex(static_cast<int>(o->vAlign));
        ckFrameL->setChecked(o->frame.left);
        ckFrameT->setChecked(o->frame.top);
        ckFrameR->setChecked(o->frame.right);
        ckFrameB->setChecked(o->frame.bottom);
        spFrameW->setValue(o->frame.width);
        edFrameColour->setText(colourText(o->frame.colour));
        // No fill shows as an empty box, which readColour turns back into kNoFill.
        edFill->setText(o->fill == kNoFill ? QString() : colourText(o->fill));
        ckWrap->setChecked(o->wordWrap);
        ckVisible->setChecked(o->visible);
    } else {
        pages_->setCurrentIndex(0);
    }
    filling_ = false;
}

void ReportDesigner::applyControls() {
    // An empty path means no template is open, and nothing is edited.
    if (filling_ || path_.empty()) return;
    // The edits are tried on a copy and kept only when the template stays printable, so a
    // half-typed value never breaks the preview or the file.
    ReportTemplate t = tmpl_;
    t.title = us(edTitle->text());
    // The page is always taken from its controls, whatever item is selected.
    t.page = {spPageW->value(), spPageH->value(), spMarL->value(),
              spMarT->value(),  spMarR->value(),  spMarB->value()};
    if (ReportBand* b = t.findBand(selected_)) {
        b->height = spBandH->value();
        if (b->type == BandType::Data) {
            b->records = spRecords->value();
            // Index 0 is "(nessuna)" and clears the master.
            b->master = cbMaster->currentIndex() <= 0 ? std::string() : us(cbMaster->currentText());
            b->newPage = ckNewPage->isChecked();
        }
    } else if (ReportObject* o = t.findObject(selected_)) {
        o->text = us(edText->toPlainText());
        o->left = spLeft->value();
        o->top = spTop->value();
        o->width = spWidth->value();
        o->height = spHeight->value();
        // An empty font box keeps the previous family.
        if (!edFont->text().trimmed().isEmpty()) o->font.family = us(edFont->text().trimmed());
        o->font.size = spFontSize->value();
        o->font.bold = ckBold->isChecked();
        o->font.italic = ckItalic->isChecked();
        o->font.underline = ckUnderline->isChecked();
        // Colour text that is not yet readable, such as a half-typed "#FF", keeps the previous
        // colour.
        if (auto c = readColour(edFontColour->text(), false)) o->font.colour = *c;
        o->hAlign = static_cast<HAlign>(cbAlign->currentIndex());
        o->vAlign = static_cast<VAlign>(cbVAlign->currentIndex());
        o->frame.left = ckFrameL->isChecked();
        o->frame.top = ckFrameT->isChecked();
        o->frame.right = ckFrameR->isChecked();
        o->frame.bottom = ckFrameB->isChecked();
        o->frame.width = spFrameW->value();
        if (auto c = readColour(edFrameColour->text(), false)) o->frame.colour = *c;
        if (auto c = readColour(edFill->text(), true)) o->fill = *c;
        o->wordWrap = ckWrap->isChecked();
        o->visible = ckVisible->isChecked();
    }
    try {
        // An invalid template is dropped: tmpl_ stays and the controls keep showing what was
        // typed.
        validateReportTemplate(t);
    } catch (const RuntimeError&) {
        return;
    }
    // A signal that changes nothing marks no modification and draws nothing again.
    if (t == tmpl_) return;
    bool textChanged = false;
    // The copy keeps every name, so an object found in it also exists in tmpl_.
    if (const ReportObject* o = t.findObject(selected_))
        textChanged = o->text != tmpl_.findObject(selected_)->text;
    tmpl_ = std::move(t);
    modified_ = true;
    // Only the tree's second column is updated, so the selection and expansion stay as they are.
    if (textChanged)
        if (QTreeWidgetItem* cur = tree_->currentItem())
            cur->setText(1, qs(tmpl_.findObject(selected_)->text)
                                .replace(QLatin1Char('\n'), QLatin1Char(' '))
                                .left(40));
    refreshPreview();
}

void ReportDesigner::refreshPreview() {
    if (path_.empty()) return;
    ReportTemplate copy = tmpl_;
    EchoHost host;
    PreparedReport r;
    try {
        // A layout error keeps the previous image.
        r = prepareReport(copy, &host);
    } catch (const RuntimeError&) {
        return;
    }
    const ReportPage& p = tmpl_.page;
    // 110 / 25.4 is about 4.33 dots per millimetre, so a 210 by 297 mm page becomes 909 by 1286
    // pixels.
    double dpmm = kPreviewDpi / 25.4;
    QImage img(static_cast<int>(p.width * dpmm), static_cast<int>(p.height * dpmm),
               QImage::Format_RGB32);
    // 110 dpi is stored as 4330 dots per metre (110 / 0.0254, truncated).
    img.setDotsPerMeterX(static_cast<int>(kPreviewDpi / 0.0254));
    img.setDotsPerMeterY(static_cast<int>(kPreviewDpi / 0.0254));
    img.fill(Qt::white);
    QPainter painter(&img);
    // Only the first page is painted.
    paintReportPage(painter, r, 0);
    // The margins and the chosen band or object, so the user sees what is being edited.
    painter.setPen(QPen(QColor(160, 160, 255), 1, Qt::DotLine));
    painter.drawRect(QRectF(p.marginLeft * dpmm, p.marginTop * dpmm, p.contentWidth() * dpmm,
                            p.contentHeight() * dpmm));
    painter.setPen(QPen(QColor(230, 0, 0), 2, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    if (!r.pages.empty()) {
        // Only the selected band's first occurrence on the page is outlined.
        for (const auto& b : r.pages[0].bands)
            if (sameReportName(b.name, selected_)) {
                painter.drawRect(QRectF(p.marginLeft * dpmm, b.top * dpmm, p.contentWidth() * dpmm,
                                        b.height * dpmm));
                break;
            }
        // Every occurrence of the selected object on the page is outlined, one per record of a
        // repeating band.
        for (const auto& po : r.pages[0].objects)
            if (sameReportName(po.object.name, selected_))
                painter.drawRect(QRectF(po.object.left * dpmm, po.object.top * dpmm,
                                        po.object.width * dpmm, po.object.height * dpmm));
    }
    painter.end();
    image_ = img;
    showPreviewImage();
}

void ReportDesigner::showPreviewImage() {
    // Nothing is shown before the first preview has been drawn.
    if (image_.isNull()) return;
    // The image keeps its aspect ratio inside the label, less a small border.
    preview_->setPixmap(QPixmap::fromImage(image_.scaled(
        preview_->size() - QSize(8, 8), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

QImage ReportDesigner::previewImage() const {
    // A null image when no preview has been drawn yet.
    return image_;
}

}  // namespace plat
