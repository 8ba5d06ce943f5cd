#pragma once
// The slip printing on a Qt printer: a system printer, a print queue or a PDF file.
#include <QPainter>
#include <QPrinter>

#include "stampa.h"

namespace schede {

class StampanteQt : public Stampante {
  public:
    explicit StampanteQt(QPrinter& printer) : printer_(printer) {}
    bool scegli(const std::string& title) override;
    void seleziona(int index) override;
    CapacitaStampante capacita() const override;
    std::unique_ptr<Canvas> nuovaImmagine(int width, int height) override;
    void BeginDoc(const std::string& title) override;
    void disegna(const Canvas& picture, int x, int y) override;
    void EndDoc() override;
    std::string fileUscita() const override;
    void impostaFileUscita(const std::string& path) override;

  private:
    QPrinter& printer_;
    QPainter painter_;
    // The printable area's corner on the sheet while a job runs, and the page mode to restore.
    int originX_ = 0, originY_ = 0;
    bool fullPagePrima_ = false;
    // The memory of the last picture printed, for the next of the same size.
    QImage riserva_;
};

}  // namespace schede
