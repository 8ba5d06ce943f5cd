// merolan: shows the splash window, creates the main window (which applies a pending update and
// loads the draw archive) and the other windows once, then runs until the main window closes.
#include <memory>

#include "archive_window.h"
#include "archivio.h"
#include "decine_window.h"
#include "distanze_window.h"
#include "files.h"
#include "giorni.h"
#include "handover.h"
#include "immagini.h"
#include "main_window.h"
#include "pannello_window.h"
#include "qt_dialogs.h"
#include "schemi.h"
#include "schemi_window.h"
#include "series_window.h"
#include "sessione.h"
#include "settings_window.h"
#include "sistemi_csv.h"
#include "sistemi_window.h"
#include "spia_window.h"
#include "splash_window.h"
#include "stampa_schede_window.h"
#include "technique_window.h"

int main(int argc, char** argv) {
    plat::Application app(argc, argv, QString::fromLatin1(shell::kNomeProgramma));
    QApplication::setFont(shell::carattere());
    plat::QtDialogs qtDialogs;
    plat::setDefaultDialogs(&qtDialogs);

    auto splash = std::make_unique<TSplashForm>();
    splash->mostra();

    // The help file is only remembered: nothing on this platform opens it.
    app.setProperty("HelpFile", QStringLiteral("help.hlp"));

    // The data every window reads: one archive, one set of draw weekdays, for the whole run.
    auto archivio = std::make_unique<arch::Archivio>();
    arch::GiorniEstrazione giorni;
    shell::Sessione sessione;

    TForm1 form1(sessione, *archivio, giorni);
    // The slip panel lives on the main window; two of the window's creation steps are its own.
    auto* pannello = new PannelloSchedina(form1.centralWidget());
    form1.collegaPannello({pannello, [pannello] { pannello->StampaProcedi(); },
                           [&sessione, pannello] { pannello->GetRegVal(sessione.RegProgKey); },
                           [pannello] { pannello->riempiGrigliaNumeri(); }});
    form1.FormCreate();
    // The other windows are created once, in the program's order, and connected to the items
    // and buttons that open them.
    auto form2 = std::make_unique<TForm2>(*archivio, &form1);
    form1.collegaTecnica(form2.get(),
                         [w = form2.get()](const std::string& code) { w->setTecnica(code); });
    auto form4 = std::make_unique<TForm4>(*archivio, &form1);
    form1.collega(shell::Finestra::Distanze, form4.get());
    auto form3 = std::make_unique<TForm3>(*archivio, std::string(), &form1);
    form1.collega(shell::Finestra::Decine, form3.get());
    auto form6 = std::make_unique<TForm6>(*archivio, giorni, sessione.ThisDir, &form1);
    form1.collega(shell::Finestra::SerieRotanti, form6.get());
    // The four pattern-technique windows share one occurrence table.
    auto schemi = std::make_unique<schemi::Schemi>(*archivio);
    auto form8 = std::make_unique<TForm8>(*archivio, *schemi, &form1);
    form1.collega(shell::Finestra::AmbataTerno, form8.get());
    auto form9 = std::make_unique<TForm9>(*archivio, *schemi, &form1);
    form1.collega(shell::Finestra::DiffConsecutive, form9.get());
    auto form10 = std::make_unique<TForm10>(*archivio, *schemi, &form1);
    form1.collega(shell::Finestra::Cinquine18, form10.get());
    auto form7 = std::make_unique<TForm7>(*archivio, *schemi, &form1);
    form1.collega(shell::Finestra::Differenze, form7.get());
    // The play-slip print manager: the toolbar's "Stampa" makes a new one each time and shows it
    // modally; a system handed over shows the one that exists (made when there is none) in front
    // of the window that saved it, reloaded on its library. Each writes its settings back when
    // it goes.
    std::unique_ptr<TfrmStampaSchede> gestore;
    const std::string cartellaProgramma = plat::programDir();
    form1.collegaGestoreStampa([&] {
        gestore.reset();
        gestore = std::make_unique<TfrmStampaSchede>(cartellaProgramma, &form1);
        gestore->exec();
    });
    auto mostraGestore = [&] {
        if (!gestore) gestore = std::make_unique<TfrmStampaSchede>(cartellaProgramma, &form1);
        gestore->LoadCsv();
        plat::handOver(*gestore);
    };
    auto form11 = std::make_unique<TForm11>(*archivio, &form1);
    form1.collega(shell::Finestra::Sistemistica, form11.get());
    form11->model().DoSalvaSistema = [&](const plat::CellTable& grid, int first, int last) {
        schede::DoSalvaSistema(grid, first, last, mostraGestore);
    };
    // The archive window loads the archive once more as it is created (and owns its date dialog).
    auto form13 = std::make_unique<TForm13>(*archivio, giorni, &form1);
    form1.collega(shell::Finestra::Archivio, form13.get());
    auto form40 = std::make_unique<TForm40>(giorni, &form1);
    form1.collega(shell::Finestra::Impostazioni, form40.get());
    auto form12 = std::make_unique<TForm12>(*archivio, &form1);
    form1.collega(shell::Finestra::NumeriSpia, form12.get());
    form12->model().DoSalvaSistema = [&](const plat::CellTable& grid, int first, int last) {
        schede::DoSalvaSistema(grid, first, last, mostraGestore);
    };

    splash->hide();
    splash.reset();

    app.setQuitOnLastWindowClosed(false);
    QObject::connect(&form1, &TForm1::chiusa, &app, &QApplication::quit);
    form1.show();
    int rc = app.exec();
    plat::setDefaultDialogs(nullptr);
    return rc;
}
