#include "aggiornamento.h"

#include <cstdio>

#include "dialogs.h"
#include "errors.h"
#include "files.h"
#include "text.h"
#include "zip_archive.h"

namespace upd {

namespace {

void removeIfExists(const std::string& path) {
    if (plat::fileExists(path)) std::remove(path.c_str());
}

// A name from the control file or the address is used only as a file of the program folder.
bool nomeSicuro(const std::string& name) {
    return !name.empty() && plat::bareFileName(name) == name;
}

std::string secondi(long n) {
    return std::to_string(n) + (n == 1 ? " secondo" : " secondi");
}

// The run's connection message, with what stopped the transfer when one of its limits did.
std::string messaggioConnessione(const plat::TransferError& e, const plat::HttpOptions& o) {
    using Kind = plat::TransferError::Kind;
    std::string m = "Problemi di connessione Internet";
    switch (e.kind()) {
        case Kind::Failed:
        case Kind::Stopped:
            return m;
        case Kind::WriteFailed:
            return m + "\n\nIl file scaricato non si può scrivere (" +
                   plat::italianReason(e.what()) + "): il download è stato annullato.";
        case Kind::TimedOut:
            return m + "\n\nIl download non si è concluso entro " + secondi(o.totalTimeoutSeconds) +
                   ".";
        case Kind::TooSlow:
            return m + "\n\nIl download è troppo lento: meno di " +
                   std::to_string(o.minBytesPerSecond) + " byte al secondo per " +
                   secondi(o.speedPeriodSeconds) + ".";
        case Kind::TooLarge:
            return m + "\n\nIl file da scaricare supera il limite di " +
                   std::to_string(o.maxBodyBytes) + " byte.";
        case Kind::RedirectRefused:
            return m + "\n\nIl server rimanda a un indirizzo che non è http né https.";
        case Kind::TooManyRedirects:
            return m + "\n\nIl server rimanda ad altri indirizzi troppe volte.";
    }
    return m;
}

}  // namespace

void Aggiornamento::VCLUnZip1BadPassword() {
    if (passwordSegnalata) return;
    passwordSegnalata = true;
    view_.beep();
    plat::messageBox("La password inserita è errata !!", "Attenzione !!", plat::Icon::Warning);
}

void Aggiornamento::fineTrasferimento() {
    trasferimento = false;
    view_.setProgressBarVisible(false);
    view_.setFlashing(false);
    view_.processEvents();
}

void Aggiornamento::run() {
    try {
        esegui();
    } catch (...) {
        // The run stops where it stands, button disabled; only the blinking goes.
        trasferimento = false;
        view_.setFlashing(false);
        throw;
    }
}

void Aggiornamento::esegui() {
    ChiudiAlDisegno = false;
    passwordSegnalata = false;
    abort_ = false;
    view_.setFlashing(false);
    view_.setStatusBarVisible(true);

    const std::string folder = cartella();
    const std::string controlPath = plat::findNoCase(folder, kControlFile);
    if (!plat::fileExists(controlPath)) {
        plat::showMessage("Manca File Quarzana.GLL");
        ChiudiAlDisegno = true;
        view_.closeAtNextPaint();
        return;
    }
    view_.setButtonEnabled(false);
    fallito = false;

    // Deciphered in memory only: the control file holds the zip password.
    Controllo c = decifraControllo(plat::readFileBytes(controlPath), cipher);
    const std::string indirizzo = conSchema(c.indirizzo);
    if (c.formato.empty()) {
        plat::showMessage("Nuova Versione manca decodifica Archivio");
        ChiudiAlDisegno = true;
        view_.closeAtNextPaint();
        return;
    }

    nomeDownload = RicavaNomeFile(indirizzo);
    if (!nomeSicuro(nomeDownload) || (!c.fileDati.empty() && !nomeSicuro(c.fileDati))) {
        bool download = !nomeSicuro(nomeDownload);
        plat::messageBox(download
                             ? "L'indirizzo di aggiornamento non indica un nome di file valido: «" +
                                   nomeDownload + "»"
                             : "Il nome del file dati non è valido: «" + c.fileDati + "»",
                         "Attenzione !!", plat::Icon::Warning);
        view_.setStatusBarVisible(false);
        view_.setButtonEnabled(true);
        return;
    }

    view_.setFlashing(true);
    view_.setStatusBarVisible(true);
    const std::string downloadPath = plat::findNoCase(folder, nomeDownload);
    trasferimento = true;
    try {
        plat::httpGet(
            indirizzo, downloadPath,
            [this] {
                view_.processEvents();
                return !abort_;
            },
            http);
    } catch (const plat::TransferError& e) {
        plat::showMessage(messaggioConnessione(e, http));
        fallito = true;
        trasferimento = false;
        view_.setStatusBarVisible(false);
        view_.setButtonEnabled(true);
    }

    if (fallito) {
        removeIfExists(downloadPath);
    } else {
        plat::ZipArchive zip(downloadPath);
        zip.extractAll(folder, c.password, [this](const std::string&) {
            fallito = true;
            VCLUnZip1BadPassword();
        });
    }
    fineTrasferimento();
    if (fallito) return;

    archivi_.tabellaDati = folder + c.fileDati;
    bool known;
    try {
        known = archivi_.Scrivi(c.formato);
    } catch (const DatoNonValido& e) {
        // The table does not fit its target: the writer replaced nothing, so the run ends as
        // cleanly as a failed transfer, and the downloaded files stay to be looked at.
        view_.setStatusBarVisible(false);
        plat::messageBox(std::string(e.what()) + ".\n\nNessun archivio è stato aggiornato.",
                         "Attenzione !!", plat::Icon::Warning);
        view_.setButtonEnabled(true);
        return;
    }

    if (!c.fileDati.empty()) {
        removeIfExists(plat::findNoCase(folder, c.fileDati + ".zip"));
        removeIfExists(plat::findNoCase(folder, c.fileDati));
    }
    view_.setStatusBarVisible(false);
    if (known)
        plat::showMessage("Procedura di Aggiornamento Terminata");
    else
        plat::messageBox("Formato di archivio sconosciuto: «" + c.formato +
                             "». Nessun archivio è stato aggiornato.",
                         "Attenzione !!", plat::Icon::Warning);
    view_.setButtonEnabled(true);
}

}  // namespace upd
