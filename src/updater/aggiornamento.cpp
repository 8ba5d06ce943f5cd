#include "aggiornamento.h"

#include <cstdio>

#include "dialogs.h"
#include "errors.h"
#include "file_set.h"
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

// A file of the run that cannot be written (a full disk, a denied access) is said in Italian,
// with the file it concerns, as merolan says it; the run says every other error in Italian too.
template <class F>
auto conScrittureInItaliano(F&& run) -> decltype(run()) {
    try {
        return run();
    } catch (const plat::ZipError& e) {
        const std::string perche = plat::italianReason(e.reason());
        if (perche == e.reason()) throw;
        throw plat::RuntimeError(e.entry().empty() ? perche : "\"" + e.entry() + "\": " + perche);
    } catch (const plat::FileSetError& e) {
        const std::string perche = plat::italianReason(e.what());
        if (perche == e.what()) throw;
        throw plat::RuntimeError(e.file().empty() ? perche : "\"" + e.file() + "\": " + perche);
    }
}

// The text of the error box that ends a run: the runtime's and the libraries' texts in Italian,
// then how to try again, since the button stays disabled.
std::string testoErrore(const std::exception& e) {
    std::string text = plat::italianReason(plat::exceptionText(e));
    if (!text.empty() && text.front() >= 'a' && text.front() <= 'z')
        text.front() = static_cast<char>(text.front() - 'a' + 'A');
    return plat::errorBoxText(text) + "\n\n" + kRiprova;
}

std::string secondi(long n) {
    return std::to_string(n) + (n == 1 ? " secondo" : " secondi");
}

// The missing control file, with where it was looked for and what it is: without it there is
// nothing the user can do but learn what to put where.
std::string messaggioControlloMancante(const std::string& folder) {
    return "Manca File Quarzana.GLL\n\nCartella in cui è stato cercato:\n" + folder +
           "\n\nQuarzana.GLL è il file di controllo dell'aggiornamento: dice da quale indirizzo "
           "scaricare le estrazioni, con quale password aprirle e in quale formato riscrivere "
           "l'archivio. Si prepara con il programma verdanil_cifra, che lo scrive in questa "
           "cartella; il file README.md della cartella, nella sezione «Updating the archive», "
           "spiega come.\n\n"
           "Il programma di aggiornamento ora si chiude.";
}

// What an HTTP status says, as far as it tells the user something.
std::string sensoStato(long status) {
    if (status >= 300 && status < 400) return ": il server rimanda altrove senza dire dove";
    if (status == 401 || status == 403 || status == 407)
        return ": l'accesso al file non è consentito";
    if (status == 404 || status == 410) return ": il file richiesto non c'è";
    if (status >= 500 && status < 600) return ": il server non è riuscito a rispondere";
    return "";
}

// The reason a transfer failed, in the user's words, for the line below the connection message.
std::string motivoConnessione(const plat::TransferError& e, const plat::HttpOptions& o) {
    using Kind = plat::TransferError::Kind;
    const std::string server = "Il server «" + e.host() + "»";
    switch (e.kind()) {
        case Kind::Failed:
            return "Il trasferimento non è riuscito (errore " + std::to_string(e.curlCode()) +
                   " di libcurl: " + plat::transferReason(e.curlCode()) + ").";
        case Kind::BadAddress:
            return "L'indirizzo di aggiornamento (riga 1 del file Quarzana.GLL) non è un "
                   "indirizzo http o https valido.";
        case Kind::HostNotFound:
            return server +
                   " non è stato trovato: il nome non esiste, oppure il computer non è collegato "
                   "a Internet.";
        case Kind::Refused:
            return server +
                   " ha rifiutato la connessione: a quell'indirizzo non risponde nessun "
                   "programma.";
        case Kind::Unreachable:
            return server + " non è raggiungibile dalla rete di questo computer.";
        case Kind::NoAnswer:
            return server + " non ha risposto entro " + secondi(o.connectTimeoutSeconds) + ".";
        case Kind::SecureFailed:
            return "La connessione sicura (https) con il server «" + e.host() +
                   "» non si è potuta stabilire o verificare (" +
                   plat::transferReason(e.curlCode()) + ").";
        case Kind::HttpStatus:
            return server + " ha risposto con lo stato HTTP " + std::to_string(e.status()) +
                   " invece di 200" + sensoStato(e.status()) + ".";
        case Kind::NotHttp:
            return server +
                   " ha risposto, ma non nel protocollo HTTP: a quell'indirizzo non c'è "
                   "un server web.";
        case Kind::Broken:
            return "La connessione con il server «" + e.host() +
                   "» si è interrotta prima che arrivasse tutto il file.";
        case Kind::Stopped:
            return "Il download è stato interrotto.";
        case Kind::WriteFailed:
            return std::string("Il file scaricato non si può scrivere (") +
                   plat::italianReason(e.what()) + "): il download è stato annullato.";
        case Kind::TimedOut:
            return "Il download non si è concluso entro " + secondi(o.totalTimeoutSeconds) + ".";
        case Kind::TooSlow:
            return "Il download è troppo lento: meno di " + std::to_string(o.minBytesPerSecond) +
                   " byte al secondo per " + secondi(o.speedPeriodSeconds) + ".";
        case Kind::TooLarge:
            return "Il file da scaricare supera il limite di " + std::to_string(o.maxBodyBytes) +
                   " byte.";
        case Kind::RedirectRefused:
            return "Il server rimanda a un indirizzo che non è http né https.";
        case Kind::TooManyRedirects:
            return "Il server rimanda ad altri indirizzi troppe volte.";
    }
    return "Il trasferimento non è riuscito (" + plat::transferReason(e.curlCode()) + ").";
}

// The run's connection message, with the reason below it.
std::string messaggioConnessione(const plat::TransferError& e, const plat::HttpOptions& o) {
    return "Problemi di connessione Internet\n\n" + motivoConnessione(e, o);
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
    } catch (const std::exception& e) {
        // The run stops where it stands, button disabled; only the blinking goes.
        trasferimento = false;
        view_.setFlashing(false);
        throw plat::RuntimeError(testoErrore(e));
    } catch (...) {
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
        plat::showMessage(messaggioControlloMancante(folder));
        ChiudiAlDisegno = true;
        view_.closeAtNextPaint();
        return;
    }
    view_.setButtonEnabled(false);
    fallito = false;

    // Deciphered in memory only: the control file holds the zip password.
    std::string cifrato;
    try {
        cifrato = plat::readFileBytes(controlPath);
    } catch (const plat::RuntimeError& e) {
        throw plat::RuntimeError(std::string("\"") + kControlFile +
                                 "\": " + plat::italianReason(e.what()));
    }
    Controllo c = decifraControllo(cifrato, cipher);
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
        conScrittureInItaliano([&] {
            plat::ZipArchive zip(downloadPath);
            zip.extractAll(folder, c.password, [this](const std::string&) {
                fallito = true;
                VCLUnZip1BadPassword();
            });
        });
    }
    fineTrasferimento();
    if (fallito) return;

    archivi_.tabellaDati = folder + c.fileDati;
    bool known;
    try {
        known = conScrittureInItaliano([&] { return archivi_.Scrivi(c.formato); });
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
