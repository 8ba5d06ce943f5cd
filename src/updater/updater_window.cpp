/*
 * Builds the updater's fixed-size Qt window: a coloured panel with two labels, buttons to send a
 * mail and to run the update, a local-only browser and a read-only rich-text view in the same
 * place, and a status bar holding a flashing label and a progress bar. The constructor reads the
 * cipher constants, table passwords, mail address and download limits from user settings into
 * archivi and aggiornamento. The nested View lets the update run drive the window. When the
 * program shows the window, FormShow settles the program folder, promotes a pending 11.rtf to
 * 1.rtf and shows 1.rtf if present, otherwise Index.htm. A paint closes the window once the run
 * asks, and a close aborts any transfer.
 */
#include "updater_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>
#include <cstdio>

#include "file_set.h"
#include "files.h"
#include "glifi.h"
#include "qt_dialogs.h"
#include "rtf_reader.h"
#include "settings.h"
#include "shell.h"
#include "text.h"

using plat::qs;

namespace {

// Pixel layout: the browser area starts at 106, is 500 tall, and the status bar takes the
// remaining 20 pixels.
constexpr int kWidth = 952;
constexpr int kHeight = 626;
constexpr int kPanelHeight = 42;
constexpr int kButtonTop = 44;
constexpr int kBrowserTop = 106;
// The settings key under which the constructor reads all its values.
constexpr const char* kSettingsKey = "SOFTWARE\\Verdanil\\Verdanil\\Aggiornamento";

// Only spaces are trimmed; tabs and other blanks stay.
std::string trimBlanks(std::string s) {
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// The cleared document already holds one empty block, so a new block is inserted only before the
// second and later paragraphs, which avoids a blank first line. Each run starts from the base
// format so bold, colour and size do not carry over. Sizes are halved: 20 half points give 10 pt.
// "\n" becomes QChar::LineSeparator so the break stays inside the paragraph.
void caricaRtf(QTextEdit* edit, const std::vector<upd::RtfParagraph>& paragraphs) {
    edit->clear();
    QTextCursor cur(edit->document());
    QTextCharFormat base = cur.charFormat();
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) cur.insertBlock();
        for (const auto& run : paragraphs[i].runs) {
            QTextCharFormat f = base;
            f.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
            f.setFontItalic(run.italic);
            if (run.colour) f.setForeground(QColor(QRgb(*run.colour)));
            if (run.size > 0) f.setFontPointSize(run.size / 2.0);
            QString t = qs(run.text);
            t.replace(QChar('\n'), QChar::LineSeparator);
            cur.insertText(t, f);
        }
    }
    edit->moveCursor(QTextCursor::Start);
}

}  // namespace

// Absolute non-local URLs return an empty QVariant, so no remote resource is fetched; relative
// names still resolve through QTextBrowser.
QVariant OfflineBrowser::loadResource(int type, const QUrl& name) {
    if (!name.isLocalFile() && !name.isRelative()) return {};
    return QTextBrowser::loadResource(type, name);
}

// A link is followed only if it is local, either as written or once resolved against the current
// page.
void OfflineBrowser::doSetSource(const QUrl& url, QTextDocument::ResourceType type) {
    QUrl resolved = source().resolved(url);
    if (!resolved.isLocalFile() && !url.isLocalFile()) return;
    QTextBrowser::doSetSource(url, type);
}

// The run's hold on the window.
class TForm1::View : public upd::AggiornamentoView {
  public:
    explicit View(TForm1& f) : f_(f) {}
    void setFlashing(bool on) override { f_.setFlashing(on); }
    void setStatusBarVisible(bool v) override { f_.ACStatusBar1->setVisible(v); }
    void setProgressBarVisible(bool v) override { f_.ProgressBar1->setVisible(v); }
    void setButtonEnabled(bool e) override { f_.btAggiorna->setEnabled(e); }
    void processEvents() override { QApplication::processEvents(); }
    void beep() override { QApplication::beep(); }
    // The repaint this schedules reaches FormPaint, which closes the window once
    // aggiornamento.ChiudiAlDisegno is set.
    void closeAtNextPaint() override { f_.update(); }

  private:
    TForm1& f_;
};

// aggiornamento receives *view_, so view_ must be declared before it in the class for the
// reference to point at a built object.
TForm1::TForm1(const std::string& folder, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      view_(std::make_unique<View>(*this)),
      aggiornamento(archivi, *view_),
      folderOverride_(folder) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("ESEGUI L'AGGIORNAMENTO DEL SOFTWARE !"));
    setFixedSize(kWidth, kHeight);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, kWidth, kPanelHeight);
    // Without autoFillBackground the palette's Window colour would not be painted.
    Panel1->setAutoFillBackground(true);
    QPalette pp = Panel1->palette();
    pp.setColor(QPalette::Window, QColor(0, 255, 255));
    Panel1->setPalette(pp);
    QFont labelFont(QStringLiteral("Arial"), 10);
    labelFont.setBold(true);
    Label1 = new QLabel(
        QStringLiteral("Aggiorna via internet il programma ed utilizzalo subito al 100 %"), Panel1);
    Label2 = new QLabel(
        QStringLiteral("tutte le tecniche statistiche verranno aggiornate all'ultima estrazione"),
        Panel1);
    Label1->setGeometry(0, 3, kWidth, 18);
    Label2->setGeometry(0, 21, kWidth, 18);
    for (QLabel* l : {Label1, Label2}) {
        l->setAlignment(Qt::AlignCenter);
        l->setFont(labelFont);
    }

    QFont buttonFont(QStringLiteral("Arial"), 12);
    buttonFont.setBold(true);
    emailme = new QPushButton(plat::glifo(plat::Glifo::Informazioni, 32),
                              QStringLiteral("Contattaci in e-mail"), this);
    emailme->setObjectName(QStringLiteral("emailme"));
    emailme->setGeometry(60, kButtonTop, 340, 60);
    btAggiorna = new QPushButton(plat::glifo(plat::Glifo::Aggiorna, 32),
                                 QStringLiteral("Aggiorna  Estrazioni"), this);
    btAggiorna->setObjectName(QStringLiteral("btAggiorna"));
    // Mirrors the left button: 952 - 60 - 340 puts it at x = 552, 60 pixels from the right edge.
    btAggiorna->setGeometry(kWidth - 60 - 340, kButtonTop, 340, 60);
    for (QPushButton* b : {emailme, btAggiorna}) {
        b->setFont(buttonFont);
        b->setIconSize(QSize(32, 32));
    }
    connect(emailme, &QPushButton::clicked, this,
            [this] { plat::guarded([this] { emailmeClick(); }); });
    connect(btAggiorna, &QPushButton::clicked, this,
            [this] { plat::guarded([this] { btnAggiornaClick(); }); });

    WebBrowser1 = new OfflineBrowser(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setGeometry(1, kBrowserTop, 950, 500);
    WebBrowser1->setOpenExternalLinks(false);
    Edit = new QTextEdit(this);
    Edit->setObjectName(QStringLiteral("Edit"));
    Edit->setReadOnly(true);
    Edit->setFont(QFont(QStringLiteral("Arial"), 10));
    Edit->hide();

    ACStatusBar1 = new QStatusBar(this);
    ACStatusBar1->setObjectName(QStringLiteral("ACStatusBar1"));
    ACStatusBar1->setSizeGripEnabled(false);
    ACStatusBar1->setGeometry(0, kBrowserTop + 500, kWidth, kHeight - kBrowserTop - 500);
    FlashLab = new QLabel(QStringLiteral("Download in corso, attendere prego......"), ACStatusBar1);
    FlashLab->setObjectName(QStringLiteral("FlashLab"));
    QFont ff = FlashLab->font();
    ff.setBold(true);
    FlashLab->setFont(ff);
    FlashLab->setStyleSheet(QStringLiteral("color: red;"));
    ACStatusBar1->addWidget(FlashLab);
    ProgressBar1 = new QProgressBar(ACStatusBar1);
    ACStatusBar1->addPermanentWidget(ProgressBar1);
    ProgressBar1->hide();
    FlashLab->hide();

    // 500 ms per tick, so the label shows and hides once a second.
    flashTimer.setInterval(500);
    connect(&flashTimer, &QTimer::timeout, this, [this] { flashTick(); });

    plat::UserSettings s(kSettingsKey);
    upd::CipherSettings def;
    auto& c = aggiornamento.cipher;
    c.key = s.readString("Chiave", def.key);
    // The masks keep the values in the ranges thbox.h states: a stored 70 becomes 6, and the two
    // byte constants keep their low eight bits.
    c.expansionOffset = s.readInt("CostanteA", def.expansionOffset) & 63;
    c.expansionMask = s.readInt("CostanteM", def.expansionMask) & 63;
    c.initialAddend = s.readInt("Addendo", def.initialAddend) & 255;
    c.columnOffset = s.readInt("CostanteB", def.columnOffset) & 63;
    c.lastByteMask = s.readInt("CostanteX", def.lastByteMask) & 255;
    indirizzoPosta = s.readString("PostaInformazioni", "informazioni@verdanil.it");
    // The database tables' passwords; an empty one keeps its default.
    auto password = [&s](const char* name, const char* def) {
        std::string v = s.readString(name, def);
        return v.empty() ? std::string(def) : v;
    };
    archivi.passwordEstratti = password("PasswordEstratti", upd::kPasswordEstratti);
    archivi.passwordEstnaz = password("PasswordEstnaz", upd::kPasswordEstnaz);
    // The download's limits; a value that is not positive keeps the default.
    auto& h = aggiornamento.http;
    // Values are read as int and fall back to the default when zero or negative.
    auto limite = [&s](const char* name, long def) {
        int v = s.readInt(name, static_cast<int>(def));
        return v > 0 ? static_cast<long>(v) : def;
    };
    h.totalTimeoutSeconds = limite("DownloadSecondiMassimi", h.totalTimeoutSeconds);
    h.minBytesPerSecond = limite("DownloadByteAlSecondoMinimi", h.minBytesPerSecond);
    h.speedPeriodSeconds = limite("DownloadSecondiMisuraVelocita", h.speedPeriodSeconds);
    // The setting is in megabytes: the default in bytes is shifted down to give the fallback, and
    // a setting of 50 becomes 50 << 20 = 52428800 bytes.
    h.maxBodyBytes = limite("DownloadMegabyteMassimi", h.maxBodyBytes >> 20) << 20;
    // Redirects are capped at 5 whatever the setting says.
    h.maxRedirects = std::min(limite("DownloadRinviiMassimi", h.maxRedirects), 5L);

    // Runs after the settings are read and before the window is centred on the primary screen.
    FormCreate();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TForm1::~TForm1() = default;

// The text view takes the browser's exact geometry, so showing one and hiding the other swaps them
// in place.
void TForm1::FormCreate() {
    // The writers' date and number conversions use the fixed short date form dd/mm/yyyy of
    // the platform text layer, so there is no process-wide format to set here.
    Edit->setGeometry(0, WebBrowser1->y(), WebBrowser1->width(), WebBrowser1->height());
    // A replacement of the folder's files that a kill left halfway is completed (or dropped)
    // before anything shows or reads them, so no reader ever meets a mixed set.
    plat::guarded([this] {
        // The folder is chosen as FormShow chooses it, but without the trailing slash.
        std::string folder =
            trimBlanks(folderOverride_.empty() ? plat::programDir() : folderOverride_);
        plat::FileSet::settleFolder(folder);
    });
}

void TForm1::FormShow() {
    // A blank override falls back to plat::programDir. The trailing slash is added because file
    // names are appended to the folder later.
    CartellaProgramma = trimBlanks(folderOverride_.empty() ? plat::programDir() : folderOverride_);
    if (!CartellaProgramma.empty() && CartellaProgramma.back() != '/') CartellaProgramma += '/';
    archivi.CartellaProgramma = CartellaProgramma;

    std::string nuovo = plat::findNoCase(CartellaProgramma, "11.rtf");
    if (plat::fileExists(nuovo)) {
        // The new page replaces the old one whole (the file set keeps one of the two whatever
        // happens); only then does the new file go.
        plat::guarded([&] {
            plat::FileSet pagina(CartellaProgramma);
            pagina.add("1.rtf", plat::readFileBytes(nuovo));
            pagina.commit();
            std::remove(nuovo.c_str());
        });
    }
    std::string index = plat::findNoCase(CartellaProgramma, "Index.htm");
    // Index.htm is loaded even when 1.rtf exists; the browser is simply hidden below.
    if (plat::fileExists(index)) WebBrowser1->setSource(QUrl::fromLocalFile(qs(index)));

    std::string rtf = plat::findNoCase(CartellaProgramma, "1.rtf");
    if (plat::fileExists(rtf)) {
        Edit->show();
        WebBrowser1->hide();
        std::string data;
        // A read failure leaves data empty, and leggiRtf("") gives one empty paragraph, so the
        // view shows a blank page rather than failing.
        try {
            data = plat::readFileBytes(rtf);
        } catch (const plat::RuntimeError&) {
        }
        caricaRtf(Edit, upd::leggiRtf(data));
    } else {
        Edit->hide();
        WebBrowser1->show();
    }
    // Every program-driven show starts with the label hidden and the flag cleared.
    setFlashing(false);
    aggiornamento.passwordSegnalata = false;
}

// Runs on every paint; the window closes only after the update run has set ChiudiAlDisegno.
void TForm1::FormPaint() {
    if (aggiornamento.ChiudiAlDisegno) close();
}

void TForm1::btnAggiornaClick() {
    aggiornamento.run();
}

void TForm1::emailmeClick() {
    plat::shellOpen("mailto:" + indirizzoPosta + "?subject=Richiesta%20informazioni");
}

plat::Button TForm1::MostraMessaggio(const std::string& text, const std::string& caption,
                                     plat::Icon icon) {
    return plat::messageBox(text, caption, icon);
}

// The phase starts equal to on, so the first tick after turning on switches the label to
// transparent. The stylesheet is reset to red, so a label stopped mid-flash is red the next time
// it shows.
void TForm1::setFlashing(bool on) {
    flashPhase_ = on;
    FlashLab->setVisible(on);
    FlashLab->setStyleSheet(QStringLiteral("color: red;"));
    if (on)
        flashTimer.start();
    else
        flashTimer.stop();
}

void TForm1::flashTick() {
    flashPhase_ = !flashPhase_;
    // The label keeps its place in the status bar; only its text comes and goes.
    FlashLab->setStyleSheet(flashPhase_ ? QStringLiteral("color: red;")
                                        : QStringLiteral("color: transparent;"));
}

void TForm1::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Spontaneous show events come from the window system, such as a restore from minimised, so
    // FormShow runs only for shows the program itself triggers.
    if (!e->spontaneous()) plat::guarded([this] { FormShow(); });
}

void TForm1::paintEvent(QPaintEvent* e) {
    QWidget::paintEvent(e);
    FormPaint();
}

void TForm1::closeEvent(QCloseEvent* e) {
    // A running transfer is aborted before the window closes.
    if (aggiornamento.trasferimento) aggiornamento.abortTransfer();
    QWidget::closeEvent(e);
}
