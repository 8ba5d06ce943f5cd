/*
 * Drives the report designer dialog through its public controls on copies of shipped templates
 * placed in temporary folders: editing and saving, refusing values the template cannot hold, a
 * broken file, closing with unsaved changes, and the Italian band type names in its tree.
 * DialogsRecorder holds the messages the tests compare and the queued answers that steer the save
 * question, and ReportRecorder holds the print previews. Each test opens a file before selecting
 * an item, because selectItem looks names up in the loaded template.
 */
#include "report_designer.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "applicazione_di_prova.h"
#include "cartella_temporanea.h"
#include "dialogs.h"
#include "report.h"
#include "report_format.h"
#include "text.h"

using namespace plat;
namespace fs = std::filesystem;

namespace {

// The installed template, left untouched and read again as the reference that a saved copy is
// compared with.
const std::string kStaDiff = std::string(INSTALL_SRC_DIR) + "/StaDiff.frf";

class Designer : public ::testing::Test {
  protected:
    // Widgets need a Qt application object, so one is ensured once for the whole suite before any
    // designer is built.
    static void SetUpTestSuite() { testsupport::ensureApplication(); }
    // Opens a copy of the shipped history template and chooses one of its items.
    static void openStaDiff(const testsupport::CartellaTemporanea& dir, ReportDesigner& d,
                            const std::string& item) {
        // A fatal assertion inside a helper only returns from the helper, so the calling test
        // keeps running after a failed open or select unless it checks for that itself.
        ASSERT_TRUE(d.openFile(dir.copiaDaInstallazione("StaDiff.frf")));
        ASSERT_TRUE(d.selectItem(item));
    }
};

}  // namespace

// Every control change lands in the template straight away, across several selections, and a
// single save writes all of it and clears the modified flag.
TEST_F(Designer, EditsAnObjectAndSavesIt) {
    testsupport::CartellaTemporanea dir("designer", testsupport::CartellaTemporanea::Entra::Si);
    DialogsRecorder dialogs;
    ReportDesigner d;
    openStaDiff(dir, d, "Memo10");
    d.edText->setPlainText("Data: [e0]\nfine");
    d.spLeft->setValue(3.5);
    d.spFontSize->setValue(11);
    d.ckBold->setChecked(true);
    d.edFill->setText("#FFFF00");
    d.ckFrameL->setChecked(false);
    // No apply step is called: changing a control is enough to mark the designer as modified.
    EXPECT_TRUE(d.isModified());
    // Selecting another item keeps the object edits made so far, which the save later writes.
    ASSERT_TRUE(d.selectItem("Band2"));
    d.spBandH->setValue(12);
    ASSERT_TRUE(d.selectItem(""));
    d.spMarL->setValue(15);
    ASSERT_TRUE(d.btnSalvaClick());
    EXPECT_FALSE(d.isModified());

    ReportTemplate t = readReportTemplate(dir.file("StaDiff.frf"));
    const ReportObject* o = t.findObject("Memo10");
    EXPECT_EQ(o->text, "Data: [e0]\nfine");
    EXPECT_EQ(o->left, 3.5);
    EXPECT_EQ(o->font.size, 11);
    EXPECT_TRUE(o->font.bold);
    // The text "#FFFF00" is read as the number 0xFFFF00.
    EXPECT_EQ(o->fill, 0xFFFF00u);
    EXPECT_FALSE(o->frame.left);
    // Only the left side was unchecked, so the right side keeps the value the template already
    // had.
    EXPECT_TRUE(o->frame.right);
    EXPECT_EQ(t.findBand("Band2")->height, 12);
    EXPECT_EQ(t.page.marginLeft, 15);
    // Nothing else moved.
    ReportTemplate original = readReportTemplate(kStaDiff);
    EXPECT_EQ(t.objects.size(), original.objects.size());
    // Memo13 was never selected, so comparing it field by field with the installed template shows
    // that unrelated objects came through the save unchanged.
    EXPECT_EQ(*t.findObject("Memo13"), *original.findObject("Memo13"));
    // Editing and saving shows no message box.
    EXPECT_TRUE(dialogs.records.empty());
    EXPECT_FALSE(d.previewImage().isNull());
    {
        ReportRecorder shown;
        d.btnAnteprimaClick();
        ASSERT_EQ(shown.previews.size(), 1u);
        // The print preview leaves placeholders as their bracketed names, for example "[titolo]",
        // and does not fill in values.
        EXPECT_EQ(shown.previews[0].pages[0].texts()[0], "[titolo]");  // placeholders by name
    }
    // REPORT_SHOT_DIR keeps a picture of the window for a look.
    if (const char* shots = std::getenv("REPORT_SHOT_DIR")) {
        d.show();
        d.selectItem("Memo13");
        d.grab().save(QString::fromUtf8(shots) + "/designer.png");
    }
}

// A width of zero and a colour that is not yet seven characters long never reach the template, and
// rejected input does not mark it as modified.
TEST_F(Designer, RefusesEditsThatBreakTheTemplate) {
    testsupport::CartellaTemporanea dir("designer_bad", testsupport::CartellaTemporanea::Entra::Si);
    DialogsRecorder dialogs;
    ReportDesigner d;
    openStaDiff(dir, d, "Memo10");
    d.spWidth->setValue(0);          // no width
    d.edFontColour->setText("#12");  // half typed
    EXPECT_EQ(d.tmpl().findObject("Memo10")->width,
              readReportTemplate(kStaDiff).findObject("Memo10")->width);
    EXPECT_EQ(d.tmpl().findObject("Memo10")->font.colour, 0u);
    EXPECT_FALSE(d.isModified());
}

TEST_F(Designer, BrokenFileLeavesTheDesignerAsItWas) {
    testsupport::CartellaTemporanea dir("designer_broken",
                                        testsupport::CartellaTemporanea::Entra::Si);
    dir.copiaDaInstallazione("StaDiff.frf");
    // The file has its [Report] section and Format line but no [End], so reading gets to the end
    // of the text and fails with the message about the missing final line.
    writeFileBytes(dir.file("Rotto.frf"), "[Report]\nFormat=1\n");
    DialogsRecorder dialogs;
    ReportDesigner d;
    ASSERT_TRUE(d.openFile(dir.file("StaDiff.frf")));
    EXPECT_FALSE(d.openFile(dir.file("Rotto.frf")));
    EXPECT_EQ(dialogs.lastMessage(),
              "Impossibile caricare il modello di stampa \"Rotto.frf\": il modello è incompleto "
              "(manca la riga "
              "finale [End]).");
    // The failed open keeps the previous file name and template.
    EXPECT_EQ(fs::path(d.fileName()).filename(), "StaDiff.frf");
    EXPECT_NE(d.tmpl().findBand("Band2"), nullptr);
}

// The queued answers are used in order: Cancel for the first close, No for the second.
TEST_F(Designer, ClosingWithChangesAsksToSave) {
    testsupport::CartellaTemporanea dir("designer_close",
                                        testsupport::CartellaTemporanea::Entra::Si);
    dir.copiaDaInstallazione("StaDiff.frf");
    std::string before = readFileBytes(dir.file("StaDiff.frf"));
    DialogsRecorder dialogs;
    ReportDesigner d;
    ASSERT_TRUE(d.openFile(dir.file("StaDiff.frf")));
    ASSERT_TRUE(d.selectItem("Memo1"));
    d.edText->setPlainText("Titolo: [titolo]");
    dialogs.answers = {Button::Cancel, Button::No};
    // Cancel keeps the dialog open and the edit unsaved.
    d.reject();  // Cancel: stays open, unsaved
    EXPECT_TRUE(d.isModified());
    d.reject();  // No: closes, file untouched
    ASSERT_EQ(dialogs.messages(),
              (std::vector<std::string>{"Salvare le modifiche al modello \"StaDiff.frf\"?",
                                        "Salvare le modifiche al modello \"StaDiff.frf\"?"}));
    // A byte comparison shows that answering No writes nothing.
    EXPECT_EQ(readFileBytes(dir.file("StaDiff.frf")), before);
    // Yes saves before closing.
    ReportDesigner d2;
    ASSERT_TRUE(d2.openFile(dir.file("StaDiff.frf")));
    ASSERT_TRUE(d2.selectItem("Memo1"));
    d2.edText->setPlainText("Titolo: [titolo]");
    dialogs.answers = {Button::Yes};
    // Answering Yes saves the edited text before closing.
    d2.reject();
    EXPECT_EQ(readReportTemplate(dir.file("StaDiff.frf")).findObject("Memo1")->text,
              "Titolo: [titolo]");
}

// The designer names the band types in Italian, a band under another with its master; the file
// it saves keeps the keywords of the format.
TEST_F(Designer, NamesTheBandTypesInItalian) {
    testsupport::CartellaTemporanea dir("designer_types",
                                        testsupport::CartellaTemporanea::Entra::Si);
    DialogsRecorder dialogs;
    // Collects the name and type columns of each top-level tree item; the loop condition also
    // covers a designer without a tree, which gives an empty list.
    const auto tipi = [](ReportDesigner& d) {
        std::vector<std::pair<std::string, std::string>> out;
        auto* tree = d.findChild<QTreeWidget*>();
        for (int i = 0; tree && i < tree->topLevelItemCount(); ++i)
            out.emplace_back(tree->topLevelItem(i)->text(0).toStdString(),
                             tree->topLevelItem(i)->text(1).toStdString());
        return out;
    };
    ReportDesigner d;
    openStaDiff(dir, d, "Band2");
    // The page comes first with an empty type column, and each band shows its Italian type name.
    EXPECT_EQ(tipi(d),
              (std::vector<std::pair<std::string, std::string>>{{"Pagina", ""},
                                                                {"Band1", "Titolo"},
                                                                {"Band3", "Intestazione di pagina"},
                                                                {"Band2", "Dati"},
                                                                {"Band4", "Piè di pagina"}}));
    EXPECT_EQ(d.lbBand->text(), "Band2 (Dati)");
    d.spBandH->setValue(12);
    ASSERT_TRUE(d.btnSalvaClick());
    const std::string salvato = readFileBytes(dir.file("StaDiff.frf"));
    // The Italian names appear only in the dialog: the saved file still uses the English Type
    // keywords.
    for (const char* tipo : {"Type=Title", "Type=PageHeader", "Type=Data", "Type=PageFooter"})
        EXPECT_NE(salvato.find(tipo), std::string::npos) << tipo;

    ReportDesigner sotto;
    ASSERT_TRUE(sotto.openFile(dir.copiaDaInstallazione("StaDecineAna10.frf")));
    const auto bande = tipi(sotto);
    // In this template Band5 is a Data band whose master is Band2, so its type column names that
    // master.
    EXPECT_NE(std::find(bande.begin(), bande.end(),
                        std::pair<std::string, std::string>("Band5", "Dati sotto Band2")),
              bande.end());
}
