#pragma once
// What the rotating-series window does, without its widgets: the state of its controls, the
// wheel toggles and the month boxes, the dispatch of a computation to its statistics pass and
// search, the timing, the detail panel and its page, and the values its two reports ask for.
// The window binds its controls to it.
#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "archivio.h"
#include "cells.h"
#include "giorni.h"
#include "report_cells.h"
#include "report_host.h"
#include "serie.h"

namespace serie {

// A control that stops a computation, with the message that says why.
struct ErroreCampo {
    std::string campo;
    std::string testo;
};

class SerieModel {
  public:
    // `cartella`: the working directory of start-up (ThisDir), with a trailing "/" or empty.
    SerieModel(const arch::Archivio& a, const arch::GiorniEstrazione& g, std::string cartella = {});

    static constexpr const char* kCaption = "Serie rotanti";
    static constexpr const char* kMarcatore = "30857602.w";
    static constexpr const char* kModelloRisultati = "StaSerieRo.frf";
    static constexpr const char* kModelloDettaglio = "StaSerieDet.frf";

    // The controls.
    std::array<bool, 13> CheckBox{};  // 1..12: "Gen" .. "Dic"
    bool CheckBoxAll = false;         // "Tutti"
    int ComboBox1 = -1;               // item index of the draw box; -1: a text not listed
    std::string Edit1 = "1";          // the cycle length
    Analisi GroupAnalisi = Analisi::ritardo;
    Disposizione GroupDispo = Disposizione::unNumero;
    Combinazioni GroupCombi = Combinazioni::Ambate;
    std::array<bool, 14> aSrRuo{};  // the wheel toggles 1..13
    bool PanelEla = false;          // the busy panel shown
    bool Panel1 = false;            // the detail panel shown
    bool btnDettagli = true;
    bool Button1 = false;              // "modi rep" shown
    std::array<std::string, 3> Tempi;  // "inizio", "fine", "durata"
    std::chrono::system_clock::time_point inizio, fine;

    // The grids of the last computation.
    plat::CellTable Grid1 = grid1Vuota();
    plat::CellTable Grid2 = grid2Vuota();
    plat::CellTable GridPass = gridPassVuota();
    bool UnaSola = true;

    // The window repaints itself (busy panel, start time) before the work goes on.
    std::function<void()> ridisegna;
    // The clock of the timing grid.
    std::function<std::chrono::system_clock::time_point()> adesso = [] {
        return std::chrono::system_clock::now();
    };

    // The items of the draw box: draw number, " - ", date.
    std::vector<std::string> vociEstrazioni() const;
    // The draw box's text typed or chosen: the listed item it names, else -1.
    void testoEstrazione(const std::string& testo);

    void FormCreate();
    void FormShow();
    void RuotaButtonClick(int toggle);
    // "Tutti" set to a new state, by a click or by the program.
    void CheckBoxAllClick();
    void impostaTutti(bool stato);

    // Why "Calcola previsione" would not start, or nothing.
    std::optional<ErroreCampo> controlla() const;
    void btnCalcolClick();
    void AzzeraTutto();
    void SegnaTempo(bool prima);

    void btnDettaglClick() { Panel1 = true; }
    void btnDetChiudiClick() { Panel1 = false; }
    // "html": writes the detail page; a failure shows the standard error box.
    void btnDetHtmlClick();
    // The print buttons: true when the report may be loaded and previewed; the report's host
    // then holds the grid to print.
    bool btnStampaClick();
    bool btnDetStampaClick();

    // The hosts of the result report and of the detail report, and their handlers.
    plat::CellReportHost& frReport1() { return report1_; }
    plat::CellReportHost& frReport2() { return report2_; }
    void frReport1GetValue(const std::string& ParName, std::string& ParValue);
    void frReport2GetValue(const std::string& ParName, std::string& ParValue);
    void frReport1DataSetWork(const std::string& BandName, int& RecordCount,
                              plat::DataSetOperation Operation);
    void frReport2DataSetWork(const std::string& BandName, int& RecordCount,
                              plat::DataSetOperation Operation);
    int StaX = 0;  // the grid row the report being printed stands on

    // The wheel toggle that is on, 0 when none.
    int ruotaScelta() const;
    // The wheel text of the detail page.
    std::string ruotaPagina() const;

    const Serie& engine() const { return s_; }

  private:
    // Hides the busy panel and lets the window repaint it away.
    void nascondiOccupato();
    void dichiaraStampa();
    bool risultato() const;

    const arch::Archivio& a_;
    std::string cartella_;
    Serie s_;
    plat::CellReportHost report1_;
    plat::CellReportHost report2_;
};

}  // namespace serie
