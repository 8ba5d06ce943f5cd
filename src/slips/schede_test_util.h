#pragma once
// Folders of systems files for the tests of the print manager.
#include <sys/stat.h>
#include <utime.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "archivi_di_prova.h"
#include "canvas.h"
#include "errors.h"
#include "files.h"
#include "scheda.h"
#include "stampa.h"
#include "text.h"

namespace schedetest {

using testsupport::CartellaTemporanea;

// Writes a file byte by byte and, when `mtime` is given, sets its modification time.
inline std::string scrivi(const CartellaTemporanea& d, const std::string& name,
                          std::string_view bytes, std::time_t mtime = 0) {
    std::string path = d.file(name);
    plat::writeFileBytes(path, bytes);
    if (mtime) {
        utimbuf t{mtime, mtime};
        ::utime(path.c_str(), &t);
    }
    return path;
}

// A local time as the file system stores it.
inline std::time_t ora(int y, int mo, int d, int h, int mi, int s = 0) {
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// A connected run of black pixels.
struct Macchia {
    double cx = 0, cy = 0;
    int area = 0, minX = 0, maxX = 0, minY = 0, maxY = 0;
};

inline std::vector<Macchia> macchie(const std::vector<uint8_t>& black, int w, int h) {
    std::vector<uint8_t> seen(black.size(), 0);
    std::vector<Macchia> out;
    std::vector<int> stack;
    for (int start = 0; start < w * h; ++start) {
        if (!black[static_cast<std::size_t>(start)] || seen[static_cast<std::size_t>(start)])
            continue;
        Macchia m;
        m.minX = m.minY = 1 << 30;
        double sx = 0, sy = 0;
        stack.assign(1, start);
        seen[static_cast<std::size_t>(start)] = 1;
        while (!stack.empty()) {
            int p = stack.back();
            stack.pop_back();
            int x = p % w, y = p / w;
            ++m.area;
            sx += x;
            sy += y;
            m.minX = std::min(m.minX, x);
            m.maxX = std::max(m.maxX, x);
            m.minY = std::min(m.minY, y);
            m.maxY = std::max(m.maxY, y);
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                auto q = static_cast<std::size_t>(ny * w + nx);
                if (black[q] && !seen[q]) {
                    seen[q] = 1;
                    stack.push_back(ny * w + nx);
                }
            }
        }
        m.cx = sx / m.area;
        m.cy = sy / m.area;
        out.push_back(m);
    }
    return out;
}

// The dark pixels (below half grey) of a binary PGM picture, with its size; empty when the file
// is not one.
inline std::vector<uint8_t> leggiPgm(const std::string& path, int& w, int& h) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxval = 0;
    in >> magic >> w >> h >> maxval;
    in.get();
    if (magic != "P5" || w <= 0 || h <= 0 || maxval != 255) return {};
    std::vector<uint8_t> black(static_cast<std::size_t>(w) * h, 0);
    std::vector<char> row(static_cast<std::size_t>(w));
    for (int y = 0; y < h; ++y) {
        in.read(row.data(), w);
        for (int x = 0; x < w; ++x)
            if (static_cast<uint8_t>(row[static_cast<std::size_t>(x)]) < 128)
                black[static_cast<std::size_t>(y) * w + x] = 1;
    }
    return black;
}

struct Scritta {
    int x, y;
    std::string text;
    int pixels;
    bool bold;
};

// A canvas that remembers the centre and radius of every disc, every line and every text.
struct Registro : schede::Canvas {
    int w, h;
    struct Disco {
        int cx, cy, r;
        auto operator<=>(const Disco&) const = default;
    };
    std::vector<Disco> dischi;
    std::vector<schede::FrecciaCalibrazione> linee;
    Registro(int width, int height) : w(width), h(height) {}
    int width() const override { return w; }
    int height() const override { return h; }
    void ellipse(int l, int t, int r, int b) override {
        dischi.push_back({(l + r) / 2, (t + b) / 2, (r - l) / 2});
    }
    void line(int x1, int y1, int x2, int y2, uint32_t c) override {
        linee.push_back({x1, y1, x2, y2, c});
    }
    void polygon(const std::vector<std::pair<int, int>>&, uint32_t) override {}
    void text(int x, int y, const std::string& t, int pixels, bool bold) override {
        scritte.push_back({x, y, t, pixels, bold});
    }
    std::vector<Scritta> scritte;
};

// A printer at 600 dpi on A4 that keeps every job and its picture.
struct StampanteFinta : schede::Stampante {
    struct Lavoro {
        std::string title;
        std::string file;  // the output file when the job went to one
        int x = 0, y = 0;
        Registro picture{0, 0};
        bool ended = false;
    };
    std::vector<Lavoro> jobs;
    std::vector<Lavoro>* registro = nullptr;  // gets the jobs when the printer is freed
    std::vector<int> selected;
    bool failDraw = false;
    schede::CapacitaStampante caps;
    std::string uscita;  // the output file, as a print dialog sets it

    StampanteFinta() {
        caps.physicalWidth = 4960;
        caps.physicalHeight = 7016;
        caps.offsetX = 100;
        caps.offsetY = 120;
        caps.resX = caps.resY = 600;
        caps.horzRes = 4760;
        caps.vertRes = 6776;
        caps.horzSizeMM = 4760 * 25.4 / 600;
        caps.vertSizeMM = 6776 * 25.4 / 600;
    }
    ~StampanteFinta() override {
        if (registro) *registro = jobs;
    }
    void seleziona(int index) override { selected.push_back(index); }
    schede::CapacitaStampante capacita() const override { return caps; }
    std::unique_ptr<schede::Canvas> nuovaImmagine(int w, int h) override {
        return std::make_unique<Registro>(w, h);
    }
    void BeginDoc(const std::string& title) override { jobs.push_back({title, uscita}); }
    void disegna(const schede::Canvas& picture, int x, int y) override {
        if (failDraw) throw plat::RuntimeError("Printer error");
        jobs.back().picture = static_cast<const Registro&>(picture);
        jobs.back().x = x;
        jobs.back().y = y;
    }
    void EndDoc() override { jobs.back().ended = true; }
    std::string fileUscita() const override { return uscita; }
    void impostaFileUscita(const std::string& path) override { uscita = path; }
};

// A slip of ten numbers on three wheels, with amounts and every option of the stake.
inline schede::StatoScheda statoDiProva() {
    using namespace schede;
    StatoScheda s;
    s.ruote[kTutte] = false;
    s.ruote[1] = s.ruote[8] = s.ruote[11] = true;
    s.importi.edt_Estratto = "1,50";
    s.importi.edt_Ambo = "0,35";
    s.importi.cbx_E[3] = true;
    s.importi.cbxAmbetto = true;
    s.importi.edt_ImpAmbetto = "2";
    s.importi.cbxAbbonamento = true;
    s.importi.edt_Nabbona = "3";
    s.importi.cbxMultiple = true;
    s.importi.edt_nMultiple = "5";
    s.lotto10.cbxEstrazioneLotto = true;
    s.lotto10.Edt_Importo10 = "2";
    return s;
}

inline constexpr int kNumeriDiProva[] = {5, 17, 23, 44, 58, 61, 79, 86, 90, 10};

}  // namespace schedetest
