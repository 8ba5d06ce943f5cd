#include "voci_model.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <string>
#include <vector>

namespace {

// A box over the model lists what the function names, up to the count of the last update, and
// reads the texts again after each update.
TEST(VociModel, ABoxListsTheNamedItemsAndReadsThemAfreshAtEachUpdate) {
    std::vector<std::string> voci{"  1 -  3/ 1/2009", "  2 -  5/ 1/2009", "  3 -  8/ 1/2009"};
    int chieste = 0;
    QComboBox box;
    auto* m = new plat::VociModel(
        [&](int i) {
            ++chieste;
            return voci.at(static_cast<std::size_t>(i));
        },
        &box);
    box.setModel(m);
    EXPECT_EQ(box.count(), 0);

    m->aggiorna(3);
    ASSERT_EQ(box.count(), 3);
    box.setCurrentIndex(2);
    EXPECT_EQ(box.currentText().toStdString(), "  3 -  8/ 1/2009");
    EXPECT_EQ(box.itemText(0).toStdString(), "  1 -  3/ 1/2009");

    voci = {"  1 - 10/ 2/2010", "  2 - 12/ 2/2010 è"};
    m->aggiorna(2);
    ASSERT_EQ(box.count(), 2);
    box.setCurrentIndex(1);
    EXPECT_EQ(box.currentText().toStdString(), "  2 - 12/ 2/2010 è");

    m->aggiorna(-1);
    EXPECT_EQ(box.count(), 0);
    EXPECT_EQ(box.currentIndex(), -1);

    // A long list is ready without naming its items.
    chieste = 0;
    voci.assign(12000, "x");
    m->aggiorna(12000);
    EXPECT_EQ(box.count(), 12000);
    EXPECT_LE(chieste, 3);
}

}  // namespace
