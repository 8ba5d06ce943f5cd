#pragma once
// Small archives written draw by draw, and the draw weekdays, for the series tests.
#include <array>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "archivio.h"
#include "cells.h"
#include "giorni.h"
#include "text.h"

namespace serietest {

// An archive filled oldest draw first; wheels not given have no numbers.
class Piccolo {
  public:
    Piccolo() : a_(std::make_unique<arch::Archivio>()) {}
    // Adds a draw on the given date; `ruote` maps a wheel to its five numbers.
    Piccolo& aggiungi(int gg, int mm, int aa, const std::map<int, std::array<int, 5>>& ruote,
                      int conc = 0) {
        uint8_t n[arch::kRuote + 1][arch::kPos + 1] = {};
        for (const auto& [w, numeri] : ruote)
            for (int p = 0; p < 5; ++p) n[w][p + 1] = static_cast<uint8_t>(numeri[p]);
        const int i = ++a_->TotEst;
        const arch::completa rec{static_cast<uint16_t>(conc ? conc : i), static_cast<uint16_t>(gg),
                                 static_cast<uint16_t>(mm), static_cast<uint16_t>(aa)};
        a_->setDraw(i, rec, n);
        a_->EstAtt = i;
        return *this;
    }
    const arch::Archivio& archivio() const { return *a_; }

  private:
    std::unique_ptr<arch::Archivio> a_;
};

// Draws on Tuesday, Thursday and Saturday.
inline arch::GiorniEstrazione martediGiovediSabato() {
    arch::GiorniEstrazione g;
    g.aEsGiorni[3] = g.aEsGiorni[5] = g.aEsGiorni[7] = true;
    g.TotGiorni = 3;
    return g;
}

inline std::array<bool, 13> mesi(std::initializer_list<int> scelti) {
    std::array<bool, 13> m{};
    for (int x : scelti) m[static_cast<std::size_t>(x)] = true;
    return m;
}

// Forty draws on every wheel, Tuesdays, Thursdays and Saturdays from 1 January 2009.
inline const Piccolo& quarantaEstrazioni() {
    static Piccolo p = [] {
        Piccolo x;
        plat::Date d = plat::strToDate("01/01/2009");
        for (int i = 1; i <= 40; ++i) {
            std::map<int, std::array<int, 5>> ruote;
            for (int w = 1; w <= arch::kRuote; ++w)
                for (int q = 0; q < 5; ++q)
                    ruote[w][static_cast<std::size_t>(q)] =
                        (w * 17 + (q + 1) * 13 + i * 7 + i * i) % 90 + 1;
            x.aggiungi(static_cast<int>(unsigned(d.day())), static_cast<int>(unsigned(d.month())),
                       static_cast<int>(d.year()), ruote, i);
            do d = plat::addDays(d, 1);
            while (plat::dayOfWeek(d) != 3 && plat::dayOfWeek(d) != 5 && plat::dayOfWeek(d) != 7);
        }
        return x;
    }();
    return p;
}

// The texts of one row of a cell table.
inline std::vector<std::string> testi(const plat::CellTable& t, int riga) {
    std::vector<std::string> out;
    for (const plat::Cell& c : t.rows.at(static_cast<std::size_t>(riga))) out.push_back(c.text);
    return out;
}

// The colours of cells 1..5 of one row.
inline std::vector<uint32_t> colori(const plat::CellTable& t, int riga) {
    std::vector<uint32_t> out;
    for (int c = 1; c <= 5; ++c) out.push_back(t.at(c, riga).colour);
    return out;
}

}  // namespace serietest
