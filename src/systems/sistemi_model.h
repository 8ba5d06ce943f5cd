#pragma once
// What the systems window does, without its widgets: the draw and wheel chosen, the list of
// reduced systems and the chosen one, the rankings, the personal-numbers panel, the result grid
// with its marks and sorting, the report's values and the hand-over of the columns to the
// play-slip print manager. The window binds its controls to it and paints what it holds.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "archivio.h"
#include "cells.h"
#include "rid.h"
#include "sistemi.h"

namespace sistemi {

class SistemiModel {
  public:
    // Whether the creation tells the user about the files of the systems folder that cannot be
    // listed, or was preceded by AvvisiCartella.
    enum class Avvisi { Mostra, GiaMostrati };

    // dir: the folder of the archive, where the folder "sistemi" is found (empty: the working
    // directory).
    explicit SistemiModel(const arch::Archivio& a, std::string dir = {},
                          Avvisi avvisi = Avvisi::Mostra);

    // What the creation tells the user about the systems folder under dir, without a model:
    // the program says it as it starts and makes the window when it is first opened.
    static void AvvisiCartella(const std::string& dir);

    // Writes the rows of a grid, columns first to last, as a systems file and shows the
    // play-slip print manager; set by whoever owns the print manager.
    std::function<void(const plat::CellTable& grid, int first, int last)> DoSalvaSistema;

    // The draw list: "number - date" of draws 1..TotEst; -1 when no entry is selected.
    std::vector<std::string> ComboBox1Items() const;
    int ComboBox1Index = -1;
    int SisEst() const { return ComboBox1Index + 1; }
    int sisRuo = 1;

    std::string SisDir;
    std::vector<SisRec> aSisRec;
    int Sistema() const { return static_cast<int>(aSisRec.size()); }
    int SisScelto = 0;
    std::optional<sistemi::Sistema> scelto;  // the positions of the chosen system

    // The three analysis buttons: which one is shown aqua (the others silver).
    enum class Analisi { Nessuna, Frequenza, Ritardo, Personale };
    Analisi bottoneAttivo = Analisi::Nessuna;
    std::string RitFreScelta;

    bool PanelNumeriVisible = false;
    // The fields n01..n90 (index 0 is n01).
    std::array<std::string, 90> Numeri{};
    // The control with the focus, as the panel moves it: a field 1..90, kFuocoOk the "Ok"
    // button, 0 elsewhere.
    static constexpr int kFuocoOk = 91;
    int Fuoco = 0;
    int NumeroAttivo = 0;  // the field that had the last key press, 0 before any
    std::array<uint8_t, 90> NumeriPersonali{};
    std::string RigaGiocati;
    int Anax = 0;

    const plat::CellTable& Grid1() const { return grid1_; }
    const plat::CellTable& Grid2() const { return grid2_; }
    const plat::CellTable& GriRit() const { return griRit_; }
    const plat::CellTable& GriFre() const { return griFre_; }
    const std::vector<Esito>& esiti() const { return esiti_; }

    // Handlers.
    void FormCreate();
    void FormShow() { FormCreate(); }
    void Grid1SelectCell(int row);
    void btnRuota1Click(int w);
    void ComboBox1Change(int index);
    void btnAnaFreClick();
    void btnAnaRitClick();
    void btnAnaPerClick();
    // A key in field `field` (1..90); Enter moves the focus on.
    void n01KeyPress(int field, bool enter);
    void BitBtnCancellaClick();
    void BitBtnAnnullaClick();
    // "Ok": true when the system was filled with the personal numbers.
    bool BitBtnOkClick();
    void Grid2SelectCell(int row);
    void Grid2FixedCellClick(int col);
    void btnSchedeClick();

    // The report: the data band's operations and the values asked by name.
    enum class Operazione { Init, First, Next, Exit };
    int frReport1DataSetWork(Operazione op);
    std::string frReport1GetValue(const std::string& name) const;
    // The same values as a table for the cell-table report host: row b (from 1) is band row b,
    // columns 0..9 "e1".."e10" and 10..19 "e1b".."e10b"; row 0 is empty.
    plat::CellTable tabellaStampa() const;

    // The order in which "Ok" reads the fields: the left five columns of the panel row by row,
    // then the right five.
    static std::array<int, 90> ordineCampi();

  private:
    void resetRisultati();
    void perRango(Analisi a, const char* scelta);
    void riempi(const Classifica& numeri);
    void svuotaClassifiche();

    const arch::Archivio& a_;
    std::string dir_;
    bool avvisi_ = true;  // FormCreate tells the user about the refused files
    plat::CellTable grid1_, grid2_, griRit_, griFre_;
    std::vector<Esito> esiti_;
};

}  // namespace sistemi
