/*
 * Implements the archive window's logic on top of an Archivio, which it holds by reference and
 * whose EstAtt, TotEst and Last/New fields it reads and sets directly. scandisciIncolla and
 * controllaNumeri turn pasted or typed text into wheel numbers, and ArchivioModel moves between
 * the browse (Consulta), edit (Modifica) and delete (Cancella) states. An edit starts with
 * Aggiungi, CopiaIncolla or Modifica, which set Azione and the state. Ok checks the fields, writes
 * them into the tables and rewrites the set with RegistraNum. Every rewrite, whether it fails or
 * succeeds, is followed by a reload, so the tables match the files again. While loadFailed is set,
 * every press that could lead to a rewrite is refused.
 */
#include "archivio_model.h"

#include <exception>

#include "dialogs.h"
#include "errors.h"
#include "text.h"

namespace arch {

// Every one of the 55 wheel/position slots must have received a number. A scan that filled fewer
// lines, or whose last line ended before its fifth blank-ended number, leaves at least one slot
// false.
bool Incollati::completi() const {
    for (int w = 1; w <= kRuote; ++w)
        for (int p = 1; p <= kPos; ++p)
            if (!preso[w][p]) return false;
    return true;
}

Incollati scandisciIncolla(const std::vector<std::string>& righe) {
    Incollati r;
    int k = 0;  // complete lines so far
    for (const std::string& riga : righe) {
        // p restarts at 1 on every line. A line that ends before its fifth number does not advance
        // k, so the next line fills the same wheel again from position 1.
        int p = 1;
        // The token belongs to one line. Digits still pending when the line ends, with no blank
        // after them, are dropped.
        std::string token;
        for (char c : riga) {
            if (c >= '0' && c <= '9') {
                token += c;
            } else if (c == ' ') {
                // Leading or repeated blanks end nothing.
                if (token.empty()) continue;
                // Worked example: a heading "Estrazione n. 153 del 30 12 2005 ore 20 " has k == 0,
                // so its five numbers "15", "30", "12", "20", "20" land on Nazionale. A twelfth
                // complete line overwrites them later.
                int w = k == 0 ? kRuote : k;
                if (w > kRuote) throw plat::RuntimeError(plat::msg::RangeCheck);
                // Only the first two digits are kept, so "153" becomes "15". The text is stored
                // exactly as pasted, leading zeros included. Range and repeats are checked later,
                // by controllaNumeri in Ok.
                r.num[w][p] = token.substr(0, 2);
                r.preso[w][p] = true;
                token.clear();
                // After the fifth number the rest of the line is skipped, including a sixth
                // number.
                if (++p > kPos) {
                    ++k;
                    break;
                }
            }
            // Anything else (letters, tabs, punctuation) is skipped without ending the number.
        }
    }
    return r;
}

std::string nomeRuotaMessaggio(int w) {
    // Index 11 takes no "di". Any other w indexes RuotaC directly.
    if (w == kRuote) return "Ruota Nazionale";
    return std::string("Ruota di ") + RuotaC[w];
}

namespace {

// Strips blanks only, not tabs. An all-blank text gives "".
std::string trimmed(std::string_view s) {
    std::size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    std::size_t e = s.find_last_not_of(' ');
    return std::string(s.substr(b, e - b + 1));
}

bool vuoto(const std::string& t) {
    // "", "0" and "00" all count as no number.
    return t.empty() || t.find_first_not_of('0') == std::string::npos;
}

// The value of a field of one to three decimal digits; nothing for any other text.
std::optional<int> cifre(const std::string& t) {
    // More than three characters is refused before the loop, so n stays below 1000. "005" gives 5.
    if (t.empty() || t.size() > 3) return std::nullopt;
    int n = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

// Walks wheels 1..11 and positions 1..5 in order and returns only the first fault found. `out` is
// trustworthy only when nothing is returned.
std::optional<ErroreNumeri> controllaNumeri(const Vista& v, std::string out[kRuote + 1][kPos + 1]) {
    bool qualcuna = false;
    for (int w = 1; w <= kRuote; ++w) {
        std::string t[kPos + 1];
        bool senza = true;
        for (int p = 1; p <= kPos; ++p) {
            t[p] = trimmed(v.num[w][p]);
            if (!vuoto(t[p])) senza = false;
        }
        // A wheel whose fields are all blank or zero is a wheel without a draw. Each of its five
        // slots is stored as "0".
        if (senza) {
            for (int p = 1; p <= kPos; ++p) out[w][p] = "0";
            continue;
        }
        qualcuna = true;
        int valori[kPos + 1] = {};
        for (int p = 1; p <= kPos; ++p) {
            const std::string nome = nomeRuotaMessaggio(w);
            // Once any field of a wheel holds a number, every field of that wheel must. A blank
            // field here is "missing", and a lone "0" fails the range check just below.
            if (t[p].empty())
                return ErroreNumeri{w, p,
                                    nome + ": manca il numero in posizione " + std::to_string(p) +
                                        ". Una ruota senza estrazione va lasciata tutta vuota."};
            auto n = cifre(t[p]);
            if (!n || *n < 1 || *n > 90)
                return ErroreNumeri{w, p, nome + ": \"" + t[p] + "\" non è un numero da 1 a 90."};
            // Compared only with earlier positions of the same wheel. The same number on two
            // different wheels passes.
            for (int q = 1; q < p; ++q)
                if (valori[q] == *n)
                    return ErroreNumeri{
                        w, p, nome + ": il numero " + std::to_string(*n) + " è ripetuto."};
            valori[p] = *n;
            // to_string drops leading zeros, so "05" is stored as "5".
            out[w][p] = std::to_string(*n);
        }
    }
    // No wheel held any number, so the error points at Bari's first field.
    if (!qualcuna) return ErroreNumeri{1, 1, "Inserire i numeri dell'estrazione."};
    return std::nullopt;
}

ArchivioModel::ArchivioModel(Archivio& a, const GiorniEstrazione& g) : a_(a), g_(g) {}

std::string ArchivioModel::domandaSetteEstrazioni() {
    return "Attenzione!\r\n"
           "Sono gia' state inserite 7 estrazioni consecutive, per continuare\r\n"
           "ad inserire  altre  estrazioni e'  necessario chiudere il programma\r\n"
           "per consentire  la  ricostruzione  degli indici;  se  non  si devono \r\n"
           "inserire altre estrazioni si puo' continuare senza uscire;\r\n"
           "chiudo il programma?";
}

void ArchivioModel::carica() {
    stato = Stato::Consulta;
    aggiunta = false;
    a_.LeggeRuote();
}

Vista ArchivioModel::EditUpdate(int ind) {
    // Refreshed from row TotEst on every call, before the index check, so proponiData sees the
    // date and number of the last stored draw.
    a_.LastConc = a_.estDati(1, a_.TotEst);
    a_.LastDate = a_.estDati(2, a_.TotEst);
    Vista v;
    // An ind beyond TotEst but within the tables still returns that row as stored. A pasted draw
    // in row TotEst+1 is read back this way.
    if (ind < 0 || ind > kMaxEst) return v;
    v.conc = a_.estDati(1, ind);
    v.data = a_.estDati(2, ind);
    for (int w = 1; w <= kRuote; ++w)
        for (int p = 1; p <= kPos; ++p) v.num[w][p] = std::string(a_.est(w, p, ind).str());
    return v;
}

void ArchivioModel::Primo() {
    // Sets 1 even in an empty archive. Modifica and Cancella then refuse, because EstAtt is beyond
    // TotEst.
    a_.EstAtt = 1;
}
void ArchivioModel::Precedente() {
    if (a_.EstAtt > 1) --a_.EstAtt;
}
void ArchivioModel::Seguente() {
    if (a_.EstAtt < a_.TotEst) ++a_.EstAtt;
}
void ArchivioModel::Ultimo() {
    a_.EstAtt = a_.TotEst;
}

bool ArchivioModel::inizioAggiunta() {
    // A press that cannot add anything is not counted.
    if (a_.TotEst >= kMaxEst) {
        plat::messageDlg("L'archivio è pieno: contiene già " + std::to_string(kMaxEst) +
                             " estrazioni, il massimo possibile. Non si possono aggiungere altre "
                             "estrazioni.",
                         plat::Icon::Warning);
        return false;
    }
    // Counted before the question is asked. The eighth press asks and refuses, and every later
    // press asks again and keeps raising the count.
    ++nQuanteEstrazioni;
    if (nQuanteEstrazioni > 7) {
        plat::Button b = plat::messageDlg(domandaSetteEstrazioni(), plat::Icon::Warning,
                                          {plat::Button::Yes, plat::Button::No});
        // Both answers refuse the press. Yes also ends the program when chiudiProgramma is set.
        if (b == plat::Button::Yes && chiudiProgramma) chiudiProgramma();
        return false;
    }
    Azione = "aggiungi";
    return true;
}

void ArchivioModel::proponiData() {
    std::optional<plat::Date> ultima;
    // An empty or unparsable LastDate falls back to today.
    if (!a_.LastDate.empty()) ultima = plat::tryStrToDate(a_.LastDate);
    // An empty archive counts from today; with no weekday marked the next day is proposed.
    plat::Date da = ultima.value_or(plat::today());
    // The next marked weekday after the last draw. For example, 30/12/2005 with Tuesday, Thursday
    // and Saturday marked proposes 31/12/2005.
    plat::Date d = prossimaEstrazione(g_, da).value_or(plat::addDays(da, 1));
    a_.NewDate = plat::dateToStr(d);
    cheData = d;
    scegliData();
}

void ArchivioModel::scegliData() {
    // Without a dialog, the proposed NewDate is parsed back unchanged.
    plat::Date scelta = chiediData ? chiediData() : plat::strToDate(a_.NewDate);
    cheData = scelta;
    a_.NewDate = plat::dateToStr(scelta);
    std::optional<plat::Date> ultima;
    if (!a_.LastDate.empty()) ultima = plat::tryStrToDate(a_.LastDate);
    // The same year continues the count, so 153 becomes 154. A new year, or no last draw, restarts
    // at 1.
    if (!ultima || scelta.year() != ultima->year())
        a_.NewConc = "1";
    else
        a_.NewConc = plat::intToStr(static_cast<long long>(plat::strToInt(a_.LastConc)) + 1);
}

bool ArchivioModel::Aggiungi() {
    // After a failed load the press is refused at once, before any dialog or field opens.
    if (stato != Stato::Consulta || rifiutaSeNonCaricato() || !inizioAggiunta()) return false;
    stato = Stato::Modifica;
    aggiunta = true;
    proponiData();
    return true;
}

ArchivioModel::Esito ArchivioModel::CopiaIncolla(std::string_view testo) {
    if (stato != Stato::Consulta || rifiutaSeNonCaricato() || !inizioAggiunta())
        return Esito::Rifiutato;
    // A scan error for a thirteenth line propagates from here. By then the press is counted and
    // Azione is set, but the state is still Consulta.
    Incollati r = scandisciIncolla(plat::righeTesto(testo));
    if (!r.completi()) {
        plat::messageDlg("Dati non corretti.", plat::Icon::Warning);
        return Esito::Rifiutato;
    }
    // The numbers go into row TotEst+1 while TotEst stays the same. The draw becomes part of the
    // archive only when Ok raises TotEst.
    const int i = a_.TotEst + 1;
    for (int w = 1; w <= kRuote; ++w)
        for (int p = 1; p <= kPos; ++p) a_.est(w, p, i).set(r.num[w][p]);
    stato = Stato::Modifica;
    aggiunta = true;
    proponiData();
    // Written after proponiData, so the row carries the proposed number and date.
    a_.estDati(1, i) = a_.NewConc;
    a_.estDati(2, i) = a_.NewDate;
    return Esito::Fatto;
}

bool ArchivioModel::Modifica() {
    // The range check comes first, so an empty archive refuses silently, without the failed-load
    // message.
    if (stato != Stato::Consulta || a_.EstAtt < 1 || a_.EstAtt > a_.TotEst) return false;
    if (rifiutaSeNonCaricato()) return false;
    Azione = "modifica";
    stato = Stato::Modifica;
    aggiunta = false;
    return true;
}

void ArchivioModel::ModificaData() {
    if (stato != Stato::Modifica || !aggiunta) return;
    // Reopens the dialog on the date chosen last, not on a fresh proposal, then renumbers from the
    // date picked.
    a_.NewDate = plat::dateToStr(cheData);
    scegliData();
}

bool ArchivioModel::rifiutaSeNonCaricato() {
    // The tables do not hold what the files hold: a rewrite from them would destroy draws.
    if (!a_.loadFailed) return false;
    plat::messageDlg(
        "L'ultimo caricamento dell'archivio non è riuscito: per non perdere le estrazioni che i "
        "file contengono, l'archivio non viene modificato. Controllare i file dell'archivio e "
        "riaprire questa finestra.",
        plat::Icon::Warning);
    return true;
}

// A load error is shown but not rethrown. The load leaves loadFailed set, and that then blocks
// further rewrites.
void ArchivioModel::ricaricaSegnalando() {
    try {
        a_.LeggeRuote();
    } catch (const std::exception& e) {
        plat::errorBox(e.what());
    }
}

ArchivioModel::Esito ArchivioModel::Ok(const Vista& campi, ErroreNumeri* errore) {
    if (stato != Stato::Modifica || rifiutaSeNonCaricato()) return Esito::Rifiutato;
    std::string numeri[kRuote + 1][kPos + 1];
    if (auto e = controllaNumeri(campi, numeri)) {
        plat::messageDlg(e->testo, plat::Icon::Warning);
        if (errore) *errore = *e;
        return Esito::Rifiutato;
    }
    // Azione decides whether this is an addition or a modification. Close clears it, so an Ok
    // after Close is refused.
    const bool aggiungi = Azione == "aggiungi";
    if (!aggiungi && (Azione != "modifica" || a_.EstAtt < 1 || a_.EstAtt > a_.TotEst))
        return Esito::Rifiutato;
    if (aggiungi && a_.TotEst >= kMaxEst) return Esito::Rifiutato;
    // Kept so that the draw shown before can be shown again if the rewrite fails.
    const int mostrata = a_.EstAtt;
    int i = a_.EstAtt;
    if (aggiungi) {
        // TotEst is raised before RegistraNum, so the rewrite includes the new draw. A failed
        // rewrite's reload brings TotEst back to the count in the files.
        i = ++a_.TotEst;
        a_.estDati(1, i) = campi.conc;
        a_.estDati(2, i) = campi.data;
    }
    for (int w = 1; w <= kRuote; ++w)
        for (int p = 1; p <= kPos; ++p) a_.est(w, p, i).set(numeri[w][p]);
    try {
        a_.RegistraNum();
    } catch (const std::exception& e) {
        // The files are as they were: bring the tables back to them and keep the edit pending.
        plat::errorBox(e.what());
        ricaricaSegnalando();
        // The state stays Modifica and Azione is kept, so pressing Ok again with the same fields
        // retries the whole rewrite.
        if (mostrata <= a_.TotEst) a_.EstAtt = mostrata;
        return Esito::Fallito;
    }
    stato = Stato::Consulta;
    aggiunta = false;
    ricaricaSegnalando();
    return Esito::Fatto;
}

void ArchivioModel::No() {
    if (stato != Stato::Modifica) return;
    const int mostrata = a_.EstAtt;
    stato = Stato::Consulta;
    aggiunta = false;
    // A load error is not caught here. It propagates with the state already back to Consulta.
    a_.LeggeRuote();
    a_.EstAtt = mostrata <= a_.TotEst ? mostrata : a_.TotEst;
}

ArchivioModel::Esito ArchivioModel::Cancella(const std::function<void()>& prima) {
    if (stato != Stato::Consulta || rifiutaSeNonCaricato()) return Esito::Rifiutato;
    if (a_.EstAtt < 1 || a_.EstAtt > a_.TotEst) return Esito::Rifiutato;
    // prima runs, and the question is asked, while the state is Cancella. The state returns to
    // Consulta whatever the answer.
    stato = Stato::Cancella;
    if (prima) prima();
    plat::Button b = plat::messageDlg("Cancello questa estrazione?", plat::Icon::Warning,
                                      {plat::Button::Yes, plat::Button::No});
    stato = Stato::Consulta;
    if (b != plat::Button::Yes) return Esito::Rifiutato;
    const int n = a_.TotEst;
    // Shifts the later rows down by one. With 5 draws, deleting draw 3 makes rows 3 and 4 take
    // draws 4 and 5, and row 5's numbers are cleared. Each draw keeps its own number text, so
    // nothing is renumbered.
    for (int i = a_.EstAtt; i < n; ++i) {
        for (int w = 1; w <= kRuote; ++w)
            for (int p = 1; p <= kPos; ++p) a_.est(w, p, i) = a_.est(w, p, i + 1);
        a_.estDati(1, i) = a_.estDati(1, i + 1);
        a_.estDati(2, i) = a_.estDati(2, i + 1);
    }
    for (int w = 1; w <= kRuote; ++w)
        for (int p = 1; p <= kPos; ++p) a_.est(w, p, n) = Num2{};
    a_.TotEst = n - 1;
    // Deleting the only draw leaves TotEst and EstAtt at 0.
    if (a_.EstAtt > a_.TotEst) a_.EstAtt = a_.TotEst;
    try {
        a_.RegistraNum();
    } catch (const std::exception& e) {
        plat::errorBox(e.what());
        // The reload restores the rows the shift overwrote, since the files still hold the old
        // set.
        ricaricaSegnalando();
        return Esito::Fallito;
    }
    ricaricaSegnalando();
    return Esito::Fatto;
}

void ArchivioModel::Close() {
    // Without an Azione, a later Ok is refused.
    Azione.clear();
}

namespace {

// A number field as it counts: without blanks and leading zeros, so " 5", "5" and "05" are one
// number, and a blank field is a zero (a wheel without a draw).
std::string numeroCampo(std::string_view t) {
    std::string s = trimmed(t);
    std::size_t z = s.find_first_not_of('0');
    // "000" and a blank field both become "".
    return z == std::string::npos ? std::string() : s.substr(z);
}

}  // namespace

bool ArchivioModel::campiCambiati(const Vista& campi) const {
    if (stato != Stato::Modifica) return false;
    // An addition has no stored draw: the fields open blank.
    const bool conDraw = !aggiunta && a_.EstAtt >= 1 && a_.EstAtt <= a_.TotEst;
    for (int w = 1; w <= kRuote; ++w)
        for (int p = 1; p <= kPos; ++p) {
            const std::string memorizzato =
                conDraw ? numeroCampo(a_.est(w, p, a_.EstAtt).str()) : std::string();
            if (numeroCampo(campi.num[w][p]) != memorizzato) return true;
        }
    return false;
}

bool ArchivioModel::PuoChiudere(const Vista& campi, ErroreNumeri* errore) {
    if (!campiCambiati(campi)) return true;
    std::string data = campi.data;
    // " 8/ 1/2005" becomes "8/1/2005", and the draw number "  3" is trimmed to "3".
    std::erase(data, ' ');
    const std::string estrazione = "estrazione n. " + trimmed(campi.conc) + " del " + data;
    const std::string domanda =
        aggiunta ? "I numeri dell'" + estrazione +
                       " non sono stati registrati.\nRegistrare l'estrazione prima di chiudere?"
                 : "Le modifiche all'" + estrazione +
                       " non sono state registrate.\nRegistrarle prima di chiudere?";
    switch (plat::messageDlg(domanda, plat::Icon::Question,
                             {plat::Button::Yes, plat::Button::No, plat::Button::Cancel})) {
        case plat::Button::Yes:
            // The window closes only if the rewrite was done. A refused field or a failed rewrite
            // keeps it open, still in Modifica.
            return Ok(campi, errore) == Esito::Fatto;
        case plat::Button::No:
            // The window may close. The tables and the state are left as they are.
            return true;
        default:
            return false;
    }
}

}  // namespace arch
