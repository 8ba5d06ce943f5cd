#pragma once
// The updater's one window: the aqua heading, the mail and update buttons, the information
// area (an offline HTML view for "Index.htm" or the rich text of "1.rtf") and the status bar
// with the blinking download label.
#include <QTextBrowser>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "aggiornamento.h"
#include "archivi.h"
#include "dialogs.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTextEdit;

// An HTML view that never reaches the network: only files of the local disk are shown, and a
// link elsewhere goes nowhere.
class OfflineBrowser : public QTextBrowser {
    Q_OBJECT
  public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int type, const QUrl& name) override;

  protected:
    void doSetSource(const QUrl& url, QTextDocument::ResourceType type) override;
};

class TForm1 : public QWidget {
    Q_OBJECT
    class View;
    std::unique_ptr<View> view_;  // before the run, which holds it

  public:
    // folder: the program folder to use instead of the executable's (tests); empty in use.
    explicit TForm1(const std::string& folder = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    void FormCreate();
    void FormShow();
    void FormPaint();
    void btnAggiornaClick();
    void emailmeClick();
    plat::Button MostraMessaggio(const std::string& text, const std::string& caption,
                                 plat::Icon icon);

    std::string CartellaProgramma;
    upd::Archivi archivi;
    upd::Aggiornamento aggiornamento;

    QWidget* Panel1;
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* emailme;
    QPushButton* btAggiorna;
    OfflineBrowser* WebBrowser1;
    QTextEdit* Edit;
    QStatusBar* ACStatusBar1;
    QLabel* FlashLab;
    QProgressBar* ProgressBar1;
    QTimer flashTimer;

    // Whether the blinking label is on (shown and blinking).
    bool flashing() const { return flashTimer.isActive(); }
    // The mail address behind "Contattaci in e-mail".
    std::string indirizzoPosta;

  protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void setFlashing(bool on);
    void flashTick();
    std::string folderOverride_;
    bool flashPhase_ = false;
};
