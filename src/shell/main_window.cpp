#include "main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QToolButton>

#include "aggiornamento_avvio.h"
#include "archivio.h"
#include "dialogs.h"
#include "files.h"
#include "giorni.h"
#include "immagini.h"
#include "qt_dialogs.h"
#include "settings.h"
#include "shell.h"

namespace {

constexpr int kAltezzaToolbar = 50;
constexpr int kAltezzaBottone = 45;

// A small lottery ball of the given colour: the buttons' own icons, drawn once per colour.
QIcon pallina(const QColor& colore) {
    static QHash<QRgb, QIcon> fatte;
    if (auto it = fatte.constFind(colore.rgb()); it != fatte.constEnd()) return *it;
    QPixmap pm(18, 18);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colore.darker(130), 1));
    p.setBrush(colore);
    p.drawEllipse(QRectF(1, 1, 16, 16));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(5.5, 5.5, 7, 7));
    p.end();
    return fatte[colore.rgb()] = QIcon(pm);
}

const QColor kMetodi(0xc6, 0x28, 0x28);
const QColor kTecniche(0x15, 0x65, 0xc0);
const QColor kArchivio(0x2e, 0x7d, 0x32);
const QColor kAiuto(0xef, 0x6c, 0x00);

}  // namespace

TForm1::TForm1(shell::Sessione& sessione, arch::Archivio& archivio, arch::GiorniEstrazione& giorni,
               QWidget* parent)
    : QMainWindow(parent), sessione_(sessione), archivio_(archivio), giorni_(giorni) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quarzana"));
    setFont(shell::carattere());
    // Fixed size, no maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    auto* client = new QWidget(this);
    client->setFixedSize(kLarghezza, kAltezza);
    setCentralWidget(client);
    creaMenu();
    creaToolbar();
    Image1 = new QLabel(client);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 2 * kAltezzaToolbar, kLarghezza, kAltezza - 2 * kAltezzaToolbar);
    Image1->setScaledContents(true);
    Image1->setPixmap(shell::immagine(shell::kImmaginePrincipale));
    Image1->lower();

    setFixedSize(kLarghezza, kAltezza + menuBar()->sizeHint().height());
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());

    abilitaCollegati();
    qApp->installEventFilter(this);
}

TForm1::~TForm1() {
    qApp->removeEventFilter(this);
}

void TForm1::creaMenu() {
    auto add = [this](QMenu* m, const char* text, void (TForm1::*handler)()) {
        QAction* a = m->addAction(QString::fromUtf8(text));
        connect(a, &QAction::triggered, this,
                [this, handler] { plat::guarded([&] { (this->*handler)(); }); });
        return a;
    };
    QMenuBar* bar = menuBar();
    mnuFile = bar->addMenu(QStringLiteral("&File"));
    mnuArchivio = add(mnuFile, "&Archivio", &TForm1::mnuArchivioClick);
    mnuStampa = add(mnuFile, "&Stampa", &TForm1::mnuStampaClick);
    mnuFile->addSeparator();
    mnuImpostazioni = add(mnuFile, "Impostazioni", &TForm1::mnuImpostazioniClick);
    mnuFile->addSeparator();
    mnuEsci = add(mnuFile, "&Esci", &TForm1::mnuEsciClick);

    mnuMetodi = bar->addMenu(QStringLiteral("&Metodi"));
    mnuSuperPrevisione = add(mnuMetodi, "Super previsione", &TForm1::mnuSuperPrevisioneClick);
    mnuSuperLunghetta = add(mnuMetodi, "La super lunghetta", &TForm1::mnuSuperLunghettaClick);
    mnuSuperSistema = add(mnuMetodi, "Super sistema lotto", &TForm1::mnuSuperSistemaClick);
    mnuAmbiSecchi = add(mnuMetodi, "Ambi secchi", &TForm1::mnuAmbiSecchiClick);
    mnuTerniSecchi = add(mnuMetodi, "Terni secchi", &TForm1::mnuTerniSecchiClick);
    mnuSerieRotanti = add(mnuMetodi, "Serie rotanti", &TForm1::mnuSerieRotantiClick);
    mnuSistemistica = add(mnuMetodi, "Sistemistica", &TForm1::mnuSistemisticaClick);
    // The menu ends with its separator; Qt would hide one that closes a menu.
    mnuMetodi->addSeparator();
    mnuMetodi->setSeparatorsCollapsible(false);

    mnuTecniche = bar->addMenu(QStringLiteral("&Tecniche"));
    mnuDecine = add(mnuTecniche, "Decine", &TForm1::mnuDecineClick);
    mnuDistanze = add(mnuTecniche, "Distanze", &TForm1::mnuDistanzeClick);
    mnuNumeriSpia = add(mnuTecniche, "Numeri Spia", &TForm1::mnuNumeriSpiaClick);
    mnuDifferenze = add(mnuTecniche, "Differenze", &TForm1::mnuDifferenzeClick);
    mnuAmbataTerno = add(mnuTecniche, "Ambata e terno", &TForm1::mnuAmbataTernoClick);
    mnuDiffConsecutive =
        add(mnuTecniche, "Differenze consecutive", &TForm1::mnuDiffConsecutiveClick);
    mnu18Cinquine = add(mnuTecniche, "18 cinquine", &TForm1::mnu18CinquineClick);

    mnuHelp = bar->addMenu(QStringLiteral("&Help"));
    mnuAiuto = add(mnuHelp, "Aiuto", &TForm1::mnuAiutoClick);
    mnuHelp->addSeparator();
    mnuHome = add(mnuHelp, "Home", &TForm1::mnuHomeClick);
    mnuEmail = add(mnuHelp, "E-mail", &TForm1::mnuEmailClick);
}

void TForm1::creaToolbar() {
    auto bar = [this](const char* name) {
        auto* w = new QWidget(centralWidget());
        w->setObjectName(QString::fromLatin1(name));
        auto* lay = new QHBoxLayout(w);
        lay->setContentsMargins(2, 2, 2, kAltezzaToolbar - kAltezzaBottone - 2);
        lay->setSpacing(0);
        w->hide();
        return w;
    };
    auto add = [this](QWidget* w, const char* caption, const QColor& colore,
                      void (TForm1::*handler)()) {
        auto* b = new QToolButton(w);
        b->setText(QString::fromUtf8(caption));
        b->setIcon(pallina(colore));
        b->setIconSize(QSize(18, 18));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedHeight(kAltezzaBottone);
        b->setMinimumWidth(b->sizeHint().width());
        static_cast<QHBoxLayout*>(w->layout())->addWidget(b);
        connect(b, &QToolButton::clicked, this,
                [this, handler] { plat::guarded([&] { (this->*handler)(); }); });
        return b;
    };
    ToolBar1 = bar("ToolBar1");
    btnNumeriSpia = add(ToolBar1, "Numeri Spia", kTecniche, &TForm1::btnNumeriSpiaClick);
    btnSuperLunghetta =
        add(ToolBar1, "La Super Lunghetta", kMetodi, &TForm1::btnSuperLunghettaClick);
    btnAmbataTerno = add(ToolBar1, "Ambata e Terno", kTecniche, &TForm1::btnAmbataTernoClick);
    btnSuperSistema = add(ToolBar1, "Super Sistema Lotto", kMetodi, &TForm1::btnSuperSistemaClick);
    btnAmbiSecchi = add(ToolBar1, "Ambi Secchi", kMetodi, &TForm1::btnAmbiSecchiClick);
    btnTotaliDecine = add(ToolBar1, "Totali per Decine", kTecniche, &TForm1::btnTotaliDecineClick);
    btnDifferenze = add(ToolBar1, "Differenze", kTecniche, &TForm1::btnDifferenzeClick);
    btnSerieRotanti = add(ToolBar1, "Serie Rotanti", kMetodi, &TForm1::btnSerieRotantiClick);
    btn18Cinquine = add(ToolBar1, "18 cinquine", kTecniche, &TForm1::btn18CinquineClick);
    static_cast<QHBoxLayout*>(ToolBar1->layout())->addStretch(1);

    ToolBar3 = bar("ToolBar3");
    btnDistanze = add(ToolBar3, "Distanze", kTecniche, &TForm1::btnDistanzeClick);
    btnArchivio = add(ToolBar3, "Archivio", kArchivio, &TForm1::btnArchivioClick);
    btnStampa = add(ToolBar3, "Stampa", kArchivio, &TForm1::btnStampaClick);
    btnDiffConsecutive =
        add(ToolBar3, "Differenze Consecutive", kTecniche, &TForm1::btnDiffConsecutiveClick);
    btnSistemistica = add(ToolBar3, "Sistemistica", kMetodi, &TForm1::btnSistemisticaClick);
    btnHome = add(ToolBar3, "Home", kAiuto, &TForm1::btnHomeClick);
    btnHelp = add(ToolBar3, "Help", kAiuto, &TForm1::btnHelpClick);
    btnSuperPrevisione =
        add(ToolBar3, "Super Previsione", kMetodi, &TForm1::btnSuperPrevisioneClick);
    btnTerniSecchi = add(ToolBar3, "Terni Secchi", kMetodi, &TForm1::btnTerniSecchiClick);
    static_cast<QHBoxLayout*>(ToolBar3->layout())->addStretch(1);
}

void TForm1::FormCreate() {
    // 1. A pending update archive replaces the files before anything reads them. It reports
    // its own failure and start-up goes on with the files as they were.
    applicaAggiornamento();

    // 2. The two toolbars, one under the other.
    ToolBar1->setGeometry(0, 0, kLarghezza, kAltezzaToolbar);
    ToolBar3->setGeometry(0, kAltezzaToolbar, kLarghezza, kAltezzaToolbar);
    ToolBar1->show();
    ToolBar3->show();

    // 3. Hints keep the look of the platform.

    plat::guarded([this] {
        // 4.
        sessione_.ThisDir = plat::currentDir();
        // 5. The slip panel's calibration.
        sessione_.RegProgKey = shell::kRegProgKey;
        if (leggiCalibrazione) leggiCalibrazione();
        // 6. The draw weekdays.
        giorni_.GetRegVal2();
        // 7. The draw archive; after a failure it stays empty.
        archivio_.LeggeRuote();
        // 8. The slip panel's number grid.
        if (riempiGrigliaNumeri) riempiGrigliaNumeri();
    });
}

void TForm1::applicaAggiornamento() {
    std::string zip = shell::aggiornamentoPendente({});
    if (zip.empty()) return;
    plat::guarded([&] { shell::applicaAggiornamento(zip, {}); });
}

void TForm1::abilitaCollegati() {
    const bool tecnica = Form2 != nullptr;
    for (QAction* a :
         {mnuSuperPrevisione, mnuSuperLunghetta, mnuSuperSistema, mnuAmbiSecchi, mnuTerniSecchi})
        a->setEnabled(tecnica);
    for (QToolButton* b :
         {btnSuperLunghetta, btnSuperSistema, btnAmbiSecchi, btnSuperPrevisione, btnTerniSecchi})
        b->setEnabled(tecnica);
    struct Voce {
        QAction* menu;
        QToolButton* bottone;
        bool collegato;
    };
    const Voce voci[] = {
        {mnuArchivio, btnArchivio, Form13 != nullptr},
        {mnuStampa, nullptr, bool(apriPannelloSchedina)},
        {nullptr, btnStampa, bool(nuovoGestoreStampa)},
        {mnuImpostazioni, nullptr, Form40 != nullptr},
        {mnuSerieRotanti, btnSerieRotanti, Form6 != nullptr},
        {mnuSistemistica, btnSistemistica, Form11 != nullptr},
        {mnuDecine, btnTotaliDecine, Form3 != nullptr},
        {mnuDistanze, btnDistanze, Form4 != nullptr},
        {mnuNumeriSpia, btnNumeriSpia, Form12 != nullptr},
        {mnuDifferenze, btnDifferenze, Form7 != nullptr},
        {mnuAmbataTerno, btnAmbataTerno, Form8 != nullptr},
        {mnuDiffConsecutive, btnDiffConsecutive, Form9 != nullptr},
        {mnu18Cinquine, btn18Cinquine, Form10 != nullptr},
    };
    for (const Voce& v : voci) {
        if (v.menu) v.menu->setEnabled(v.collegato);
        if (v.bottone) v.bottone->setEnabled(v.collegato);
    }
}

void TForm1::nascondiPannello() {
    if (pannelloSchedina && pannelloSchedina->isVisible()) pannelloSchedina->hide();
}

void TForm1::tecnica(const char* codice) {
    if (!Form2) return;
    sessione_.Tecnica = codice;
    if (impostaTecnica) impostaTecnica(sessione_.Tecnica);
    mostraModale(Form2);
}

void TForm1::mostraModale(QDialog* w) {
    if (!w) return;
    // A window already open beside the main window comes to the front instead.
    if (w->isVisible()) {
        w->raise();
        w->activateWindow();
        return;
    }
    w->exec();
}

void TForm1::mostraAccanto(QWidget* w) {
    if (!w) return;
    w->show();
    w->raise();
    w->activateWindow();
}

void TForm1::mnuArchivioClick() {
    mostraModale(Form13);
}
void TForm1::mnuStampaClick() {
    if (apriPannelloSchedina) apriPannelloSchedina();
}
void TForm1::mnuImpostazioniClick() {
    mostraAccanto(Form40);
}
void TForm1::mnuEsciClick() {
    close();
}
void TForm1::mnuSuperPrevisioneClick() {
    tecnica(shell::kSuperPrevisione);
}
void TForm1::mnuSuperLunghettaClick() {
    tecnica(shell::kSuperLunghetta);
}
void TForm1::mnuSuperSistemaClick() {
    tecnica(shell::kSuperSistema);
}
void TForm1::mnuAmbiSecchiClick() {
    tecnica(shell::kAmbiSecchi);
}
void TForm1::mnuTerniSecchiClick() {
    tecnica(shell::kTerniSecchi);
}
void TForm1::mnuSerieRotantiClick() {
    mostraModale(Form6);
}
void TForm1::mnuSistemisticaClick() {
    mostraModale(Form11);
}
void TForm1::mnuDecineClick() {
    mostraModale(Form3);
}
void TForm1::mnuDistanzeClick() {
    mostraModale(Form4);
}
void TForm1::mnuNumeriSpiaClick() {
    mostraModale(Form12);
}
void TForm1::mnuDifferenzeClick() {
    mostraModale(Form7);
}
void TForm1::mnuAmbataTernoClick() {
    mostraModale(Form8);
}
void TForm1::mnuDiffConsecutiveClick() {
    mostraModale(Form9);
}
void TForm1::mnu18CinquineClick() {
    mostraModale(Form10);
}

// The shell reports nothing when it cannot open a help file or a page.
void TForm1::mnuAiutoClick() {
    plat::shellOpen(plat::findNoCase(sessione_.ThisDir, "quarzana.chm"));
}
void TForm1::mnuHomeClick() {
    plat::shellOpen(plat::UserSettings(kChiaveIndirizzi).readString("Home", kHomeDefault));
}
void TForm1::mnuEmailClick() {
    plat::shellOpen(plat::UserSettings(kChiaveIndirizzi).readString("Contatti", kContattiDefault));
}

void TForm1::btnNumeriSpiaClick() {
    nascondiPannello();
    mnuNumeriSpiaClick();
}
void TForm1::btnSuperLunghettaClick() {
    nascondiPannello();
    mnuSuperLunghettaClick();
}
void TForm1::btnAmbataTernoClick() {
    nascondiPannello();
    mnuAmbataTernoClick();
}
void TForm1::btnSuperSistemaClick() {
    nascondiPannello();
    mnuSuperSistemaClick();
}
void TForm1::btnAmbiSecchiClick() {
    nascondiPannello();
    mnuAmbiSecchiClick();
}
void TForm1::btnTotaliDecineClick() {
    nascondiPannello();
    mnuDecineClick();
}
void TForm1::btnDifferenzeClick() {
    nascondiPannello();
    mnuDifferenzeClick();
}
void TForm1::btnSerieRotantiClick() {
    nascondiPannello();
    mnuSerieRotantiClick();
}
void TForm1::btn18CinquineClick() {
    nascondiPannello();
    mnu18CinquineClick();
}
void TForm1::btnDistanzeClick() {
    nascondiPannello();
    mnuDistanzeClick();
}
void TForm1::btnArchivioClick() {
    nascondiPannello();
    mostraAccanto(Form13);
}
void TForm1::btnStampaClick() {
    if (nuovoGestoreStampa) nuovoGestoreStampa();
}
void TForm1::btnDiffConsecutiveClick() {
    mnuDiffConsecutiveClick();
}
void TForm1::btnSistemisticaClick() {
    mnuSistemisticaClick();
}
void TForm1::btnHomeClick() {
    mnuHomeClick();
}
void TForm1::btnHelpClick() {
    mnuAiutoClick();
}
void TForm1::btnSuperPrevisioneClick() {
    nascondiPannello();
    mnuSuperPrevisioneClick();
}
void TForm1::btnTerniSecchiClick() {
    nascondiPannello();
    mnuTerniSecchiClick();
}

void TForm1::FormKeyDown(int key) {
    if (key == Qt::Key_Escape) nascondiPannello();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // A key reaches the focused control first, or the window itself when none has the focus;
    // take it there, once, before the control sees it.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : w->window();
        if (w == first && w->window() == this) FormKeyDown(static_cast<QKeyEvent*>(event)->key());
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    if (event->isAccepted()) emit chiusa();
}
