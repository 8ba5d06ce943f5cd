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
#include "user_folder_start.h"

namespace {

// A window made the first time the main window asks for it, kept in `w` for the rest of the run.
template <class W, class Crea>
TForm1::Creazione allaPrimaApertura(std::unique_ptr<W>& w, Crea crea) {
    return [&w, crea]() -> QWidget* {
        if (!w) w = crea();
        return w.get();
    };
}

}  // namespace

int main(int argc, char** argv) {
    plat::Application app(argc, argv, QString::fromLatin1(shell::kNomeProgramma));
    QApplication::setFont(shell::carattere());
    plat::QtDialogs qtDialogs;
    plat::setDefaultDialogs(&qtDialogs);
    // An installed package works in the user's own folder, made at the first start.
    if (!plat::startInUserFolder()) return 1;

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
    // The other windows are connected, in the program's order, to the items and buttons that
    // open them. A window is made at its first opening and kept for the run; what a creation
    // does beyond its window happens here, in the program's order: the systems window's
    // creation tells about the systems folder, and the archive window (made now) loads the
    // archive once more.
    using F = shell::Finestra;
    std::unique_ptr<TForm2> form2;
    form1.collegaTecnicaDaCreare(
        allaPrimaApertura(form2, [&] { return std::make_unique<TForm2>(*archivio, &form1); }),
        [&form2](const std::string& code) { form2->setTecnica(code); });
    std::unique_ptr<TForm4> form4;
    form1.collegaDaCreare(F::Distanze, allaPrimaApertura(form4, [&] {
                              return std::make_unique<TForm4>(*archivio, &form1);
                          }));
    std::unique_ptr<TForm3> form3;
    form1.collegaDaCreare(F::Decine, allaPrimaApertura(form3, [&] {
                              return std::make_unique<TForm3>(*archivio, std::string(), &form1);
                          }));
    std::unique_ptr<TForm6> form6;
    form1.collegaDaCreare(F::SerieRotanti, allaPrimaApertura(form6, [&] {
                              return std::make_unique<TForm6>(*archivio, giorni, sessione.ThisDir,
                                                              &form1);
                          }));
    // The four pattern-technique windows share one occurrence table, made with the first of
    // them.
    std::unique_ptr<schemi::Schemi> schemi;
    auto schema = [&]<class W>(std::unique_ptr<W>& w) {
        return allaPrimaApertura(w, [&] {
            if (!schemi) schemi = std::make_unique<schemi::Schemi>(*archivio);
            return std::make_unique<W>(*archivio, *schemi, &form1);
        });
    };
    std::unique_ptr<TForm8> form8;
    form1.collegaDaCreare(F::AmbataTerno, schema(form8));
    std::unique_ptr<TForm9> form9;
    form1.collegaDaCreare(F::DiffConsecutive, schema(form9));
    std::unique_ptr<TForm10> form10;
    form1.collegaDaCreare(F::Cinquine18, schema(form10));
    std::unique_ptr<TForm7> form7;
    form1.collegaDaCreare(F::Differenze, schema(form7));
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
    auto salvaSistema = [&](const plat::CellTable& grid, int first, int last) {
        schede::DoSalvaSistema(grid, first, last, mostraGestore);
    };
    sistemi::SistemiModel::AvvisiCartella(archivio->dir);
    std::unique_ptr<TForm11> form11;
    form1.collegaDaCreare(F::Sistemistica, allaPrimaApertura(form11, [&] {
                              auto w = std::make_unique<TForm11>(
                                  *archivio, &form1, sistemi::SistemiModel::Avvisi::GiaMostrati);
                              w->model().DoSalvaSistema = salvaSistema;
                              return w;
                          }));
    // The archive window's creation loads the archive once more. After a load that went well it
    // would read what is already in memory, so the load is repeated only when the first failed
    // (its error is said again) or never ran; the window itself, which loads the files at each
    // opening, is made at the first (and owns its date dialog).
    if (archivio->loadFailed || archivio->TotEst == 0)
        plat::guarded([&] { archivio->LeggeRuote(); });
    std::unique_ptr<TForm13> form13;
    form1.collegaDaCreare(F::Archivio, allaPrimaApertura(form13, [&] {
                              return std::make_unique<TForm13>(*archivio, giorni, &form1,
                                                               TForm13::Caricamento::AllApertura);
                          }));
    std::unique_ptr<TForm40> form40;
    form1.collegaDaCreare(F::Impostazioni, allaPrimaApertura(form40, [&] {
                              return std::make_unique<TForm40>(giorni, &form1);
                          }));
    std::unique_ptr<TForm12> form12;
    form1.collegaDaCreare(F::NumeriSpia, allaPrimaApertura(form12, [&] {
                              auto w = std::make_unique<TForm12>(*archivio, &form1);
                              w->model().DoSalvaSistema = salvaSistema;
                              return w;
                          }));

    splash->hide();
    splash.reset();

    app.setQuitOnLastWindowClosed(false);
    QObject::connect(&form1, &TForm1::chiusa, &app, &QApplication::quit);
    form1.show();
    int rc = app.exec();
    plat::setDefaultDialogs(nullptr);
    return rc;
}
