#pragma once
// What the spy-numbers window does, without its widgets: the spies chosen on the number grid,
// the wheel, the draw range and the look-ahead, "Calcola previsione" with its frequency grid and
// candidates, the base edited on the candidate grid, the development under "Riduzione", the
// report's values and the hand-over of the columns to the play-slip print manager. The window
// binds its controls to it and paints what it holds.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "archivio.h"
#include "cells.h"
#include "report_cells.h"
#include "spia.h"

namespace spia {

inline constexpr const char* kTitolo = "Numeri Spia";
inline constexpr const char* kModello = "StaSpia2.frf";
// The items of "Riduzione", and how the report names them.
extern const char* const kRiduzioni[4];
extern const char* const kSistemaStampa[4];

class SpiaModel {
  public:
    explicit SpiaModel(const arch::Archivio& a);

    // Writes the rows of a grid, columns first to last, as a systems file and shows the
    // play-slip print manager; set by whoever owns the print manager.
    std::function<void(const plat::CellTable& grid, int first, int last)> DoSalvaSistema;

    // The spy grid SceNum: 9 rows of 10, cell (col, row) showing 10·row + col + 1.
    static int SceNumNumero(int col, int row) { return 10 * row + col + 1; }
    uint32_t SceNumColour(int col, int row) const;

    Spie aScenum{};
    int nSceNum = 0;
    std::array<std::string, 91> NumSce{};
    int SpiaRuoAtt = 1;
    int GenDis = 0;

    // The draw boxes: "number - date" of draws 1..TotEst, item i − 1 standing for draw i.
    std::vector<std::string> ComboItems() const;
    int ComboBox1 = -1;
    int ComboBox2 = -1;
    // N as typed; the up-down runs from 1 to 30.
    std::string Edit1 = "3";
    static constexpr int kUpDownMin = 1;
    static constexpr int kUpDownMax = kMaxAvanti;

    // The system.
    int RadioRidu2 = 1;  // item of "Riduzione": 0 "Integrale" .. 3 "Ridotto -3"
    std::array<int, 91> NumSist{};
    int nFlagSist = 0;
    int SistDispo = 5;
    int SistRidu = 4;
    int nTro = 0;
    std::string Label5 = "0";
    std::string Label9 = "0";
    bool Sviluppa = false;
    bool Panel29Visible = false;
    int RigaStampa = 0;

    const plat::CellTable& GridNum() const { return gridNum_; }
    const plat::CellTable& GridSist() const { return gridSist_; }
    const plat::CellTable& SistGrid() const { return sistGrid_; }
    const std::vector<Cinquina>& aTro() const { return aTro_; }

    // Handlers.
    void FormCreate();
    void FormShow();
    void InizializzaNumSpia();
    void SceNumSelectCell(int col, int row);
    void Office97Button1Click();
    void btnRuota1Click(int w);
    void ComboBox1Change(int index);
    void ComboBox2Change(int index);
    // The up-down's click, after it stepped Edit1.
    void UpDown9Click();
    void CancellaGriglie();
    // "Calcola previsione"; a look-ahead that is no whole number throws the conversion error
    // (the window shows it in the standard error box).
    void btnElaNumeriClick();
    void btnSpiaSviSisClick();
    void RadioRidu2Click(int index);
    void GridSistSelectCell(int col, int row);
    void btnStaSchedClick();
    // "Stampa su carta": false (after its message) while there is no column to print; true when
    // the report host holds the columns and the window may load the template and preview it.
    bool btnStampaClick();

    // The report: values by name and the records of "Band2", answered by the host.
    plat::CellReportHost& frReport1() { return report_; }
    void frReport1GetValue(const std::string& ParName, std::string& ParValue);
    void frReport1DataSetWork(const std::string& BandName, int& RecordCount,
                              plat::DataSetOperation Operation);

    // The frequency after the spies (a step of "Calcola previsione").
    void SpiaSintet();
    void Sistema5numeri();
    void MostraColonne();

  private:
    void dichiaraStampa();

    const arch::Archivio& a_;
    std::array<uint32_t, 91> sceNumColour_{};
    plat::CellTable gridNum_, gridSist_, sistGrid_;
    std::vector<Cinquina> aTro_;
    plat::CellReportHost report_;
};

}  // namespace spia
