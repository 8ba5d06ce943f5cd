#include "handover.h"

#include "consegna_di_prova.h"
// consegna_di_prova.h first: its clicks go through the platform.
#include <QDialog>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// A receiver with a list of three rows, the first one current, as the print manager's.
class Ricevitore : public QDialog {
  public:
    Ricevitore() {
        setWindowTitle(QStringLiteral("Ricevitore"));
        model_.setColumnCount(1);
        for (int r = 0; r < 3; ++r) model_.appendRow(new QStandardItem(QString::number(r)));
        lista = new QTableView(this);
        lista->setModel(&model_);
        auto* l = new QVBoxLayout(this);
        l->addWidget(lista);
        resize(300, 200);
        lista->setCurrentIndex(model_.index(0, 0));
    }
    QTableView* lista;

  private:
    QStandardItemModel model_;
};

// A modal sender hands over to a receiver that is new and hidden, or that stands open beside
// it (shown before the sender, so the sender's modality blocks it): either way the receiver
// comes in front taking the click at once, and closing it gives the sender back.
TEST(HandOver, TheReceiverTakesInputInFrontOfTheModalSender) {
    for (const bool giaAperto : {false, true}) {
        SCOPED_TRACE(giaAperto ? "already open beside" : "hidden");
        Ricevitore ricevitore;
        if (giaAperto) {
            ricevitore.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&ricevitore));
        }
        QDialog mittente;
        mittente.setWindowTitle(QStringLiteral("Mittente"));
        mittente.resize(400, 300);
        const testsupport::EsitoConsegna e = testsupport::consegnaModale(
            mittente, [&] { plat::handOver(ricevitore); }, ricevitore, *ricevitore.lista, 2);
        testsupport::controllaConsegna(e, 0, 2);
    }
}

}  // namespace
