#pragma once
// The report designer: opens a template file, lists its page, bands and objects, edits their
// properties with a live preview of the first page, and saves the file.
#include <QDialog>
#include <QImage>
#include <string>

#include "report_template.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace plat {

class ReportDesigner : public QDialog {
    Q_OBJECT
  public:
    explicit ReportDesigner(QWidget* parent = nullptr);

    // Loads a template file; a broken one shows the error box and leaves the designer as it was.
    bool openFile(const std::string& path);
    // "Apri...": asks for a file and opens it (after offering to save changes).
    void btnApriClick();
    // "Salva": writes the template back to its file; false when it could not be written.
    bool btnSalvaClick();
    // "Anteprima": the whole report in the print preview, placeholders shown by name.
    void btnAnteprimaClick();
    // Shows the properties of the page (""), of a band or of an object, by name.
    bool selectItem(const std::string& name);
    void done(int result) override;

    const ReportTemplate& tmpl() const { return tmpl_; }
    const std::string& fileName() const { return path_; }
    bool isModified() const { return modified_; }
    // The preview of the first page as last drawn.
    QImage previewImage() const;

    // Page and report.
    QLineEdit* edTitle;
    QDoubleSpinBox *spPageW, *spPageH, *spMarL, *spMarT, *spMarR, *spMarB;
    // Band.
    QLabel* lbBand;
    QDoubleSpinBox* spBandH;
    QSpinBox* spRecords;
    QComboBox* cbMaster;
    QCheckBox* ckNewPage;
    // Object.
    QLabel* lbObject;
    QPlainTextEdit* edText;
    QDoubleSpinBox *spLeft, *spTop, *spWidth, *spHeight, *spFontSize, *spFrameW;
    QLineEdit *edFont, *edFontColour, *edFill, *edFrameColour;
    QCheckBox *ckBold, *ckItalic, *ckUnderline, *ckWrap, *ckVisible;
    QCheckBox *ckFrameL, *ckFrameT, *ckFrameR, *ckFrameB;
    QComboBox *cbAlign, *cbVAlign;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void buildTree();
    void showItem(QTreeWidgetItem* item);
    void fillControls();
    void applyControls();
    void refreshPreview();
    // The last drawn page, scaled to the room the preview has.
    void showPreviewImage();
    bool askSave();

    ReportTemplate tmpl_;
    std::string path_;
    std::string selected_;  // "" the page, else a band's or an object's name
    bool modified_ = false;
    bool filling_ = false;
    QTreeWidget* tree_;
    QStackedWidget* pages_;
    QLabel* preview_;
    QImage image_;
};

}  // namespace plat
