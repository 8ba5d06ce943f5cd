/*
 * Tests the draw-day window against a GiorniEstrazione kept in a temporary folder, with message
 * boxes recorded instead of shown. The tests check the order of the boxes and their weekdays, the
 * layout, the window flags and the centring. They check that a close writes the checked days and
 * their count as CRLF lines, and that a folder that cannot be written keeps the window open with
 * one error box. main picks the offscreen platform when none is set and fixes the font, so sizes
 * do not depend on the system.
 */
#include "settings_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QScreen>

#include "archivi_di_prova.h"
#include "dialogs.h"
#include "giorni.h"
#include "text.h"

using testsupport::CartellaTemporanea;

namespace {

struct Settings : ::testing::Test {
    CartellaTemporanea d;
    arch::GiorniEstrazione giorni;
    plat::DialogsRecorder boxes;
    void SetUp() override {
        giorni.dir = d.str();
        giorni.GetRegVal2();  // the default: Monday, Wednesday, Friday
    }
    std::string file() const { return plat::readFileBytes(d.file("Giorni.imt")); }
};

}  // namespace

TEST_F(Settings, ShowsTheBoxesInOrderBoundToTheirWeekdays) {
    TForm40 w(giorni);
    EXPECT_EQ(w.windowTitle(), "Impostazioni");
    EXPECT_EQ(w.GroupBox1->title(), "Giornate con estrazione");
    const char* captions[] = {"Lunedì",  "Martedì", "Mercoledì", "Giovedì",
                              "Venerdì", "Sabato",  "Domenica"};
    // weekday[k] is the weekday of the k-th box from the top, paired with captions[k] by position.
    const int weekday[] = {2, 3, 4, 5, 6, 7, 1};
    auto boxes = w.GroupBox1->findChildren<QCheckBox*>();
    ASSERT_EQ(boxes.size(), 7);
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(boxes[k]->text().toStdString(), captions[k]);
        EXPECT_EQ(w.casella(weekday[k]), boxes[k]);
    }
    w.show();
    // Each box sits lower than the one before, so the boxes form a single column.
    for (int k = 1; k < 7; ++k)
        EXPECT_GT(boxes[k]->geometry().top(), boxes[k - 1]->geometry().top());
    for (int d = 1; d <= 7; ++d)
        EXPECT_EQ(w.casella(d)->isChecked(), d == 2 || d == 4 || d == 6) << d;
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint);
    QRect screen = w.screen()->availableGeometry();
    // Within one pixel, to allow for halving odd sizes.
    EXPECT_LE(std::abs(w.frameGeometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(w.frameGeometry().center().y() - screen.center().y()), 1);
    EXPECT_TRUE(w.close());
}

TEST_F(Settings, ClosingTakesTheBoxesAndWritesTheFile) {
    TForm40 w(giorni);
    w.show();
    w.casella(2)->setChecked(false);
    w.casella(3)->setChecked(true);
    w.casella(5)->setChecked(true);
    w.casella(7)->setChecked(true);
    // While the window is open the marks stay as they were.
    EXPECT_TRUE(giorni.aEsGiorni[2]);
    EXPECT_FALSE(giorni.aEsGiorni[3]);
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(giorni.TotGiorni, 5);
    // The file holds the count, then one 0/1 line for each weekday 1..7. From the default 2, 4, 6,
    // clearing 2 and adding 3, 5, 7 leaves 3, 4, 5, 6, 7: the count is 5.
    EXPECT_EQ(file(), "5\r\n0\r\n0\r\n1\r\n1\r\n1\r\n1\r\n1\r\n");
    EXPECT_TRUE(boxes.records.empty());

    // Shown again, the boxes show the new marks; all cleared is allowed.
    w.show();
    EXPECT_TRUE(w.casella(7)->isChecked());
    EXPECT_FALSE(w.casella(2)->isChecked());
    for (int d = 1; d <= 7; ++d) w.casella(d)->setChecked(false);
    EXPECT_TRUE(w.close());
    EXPECT_EQ(file(), "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
}

TEST_F(Settings, ClosingUntouchedRewritesTheCountAndTurnsOtherValuesToZero) {
    // The file claims 7 days, has 2 for Sunday and is three lines short; Sunday's 2 is not taken
    // as a mark, only 2 and 4 are, so the count becomes 2 and the missing days are written as 0.
    plat::writeFileBytes(d.file("Giorni.imt"), "7\r\n2\r\n1\r\n0\r\n1\r\n");
    giorni.GetRegVal2();
    TForm40 w(giorni);
    w.show();
    EXPECT_TRUE(w.close());
    EXPECT_EQ(file(), "2\r\n0\r\n1\r\n0\r\n1\r\n0\r\n0\r\n0\r\n");
}

TEST_F(Settings, AFileThatCannotBeWrittenShowsTheErrorAndKeepsTheWindowOpen) {
    TForm40 w(giorni);
    w.show();
    // A folder that does not exist makes the write fail after the boxes have been copied into the
    // marks.
    giorni.dir = d.str() + "/manca";
    w.casella(1)->setChecked(true);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(boxes.records.size(), 1u);
    EXPECT_EQ(boxes.records[0].message.icon, plat::Icon::Error);
    EXPECT_EQ(boxes.lastMessage(), "File not found.");
    // The new marks are in effect all the same.
    EXPECT_TRUE(giorni.aEsGiorni[1]);
    // The default three days plus Sunday: 4.
    EXPECT_EQ(giorni.TotGiorni, 4);

    giorni.dir = d.str();
    EXPECT_TRUE(w.close());
    // Weekdays 1, 2, 4 and 6 marked.
    EXPECT_EQ(file(), "4\r\n1\r\n1\r\n0\r\n1\r\n0\r\n1\r\n0\r\n");
}

TEST_F(Settings, Screenshot) {
    TForm40 w(giorni);
    w.show();
    EXPECT_TRUE(w.grab().save(QStringLiteral("TForm40.png")));
    for (QCheckBox* c : w.GroupBox1->findChildren<QCheckBox*>())
        EXPECT_GE(c->width(), c->sizeHint().width()) << c->text().toStdString();
    EXPECT_GE(w.GroupBox1->width(),
              w.GroupBox1->fontMetrics().horizontalAdvance(w.GroupBox1->title()) + 16);
    w.close();
}

int main(int argc, char** argv) {
    // Listing the tests at build time runs without a display too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A fixed font and size, so the width checks and the screenshot do not depend on the system
    // font.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSize(9);
    QApplication::setFont(f);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
