/*
 * Checks, through the free helpers, that a DialogsRecorder answers from its queue before falling
 * back to the first listed button and logs every box in order. It also checks that titles come
 * from the icon while the plain box and the error box stay untitled.
 */
#include "dialogs.h"

#include <gtest/gtest.h>

using namespace plat;

TEST(DialogsRecorder, AnswersFromItsQueueAndRemembers) {
    DialogsRecorder rec;
    // A single queued No: the first box consumes it and the second falls back to Yes, its first
    // listed button.
    rec.answers.push_back(Button::No);
    EXPECT_EQ(messageDlg("Cancello?", Icon::Question, {Button::Yes, Button::No}), Button::No);
    EXPECT_EQ(messageDlg("Ancora?", Icon::Question, {Button::Yes, Button::No}), Button::Yes);
    errorBox("File not found");
    ASSERT_EQ(rec.messages().size(), 3u);
    EXPECT_EQ(rec.records[0].message.title, "Conferma");
    // The error box shows the text with a full stop added by errorBoxText.
    EXPECT_EQ(rec.lastMessage(), "File not found.");
    EXPECT_EQ(rec.records[2].message.icon, Icon::Error);
}

// The boxes' titles speak the interface's language; the plain and the error box carry the
// application's title.
TEST(DialogsRecorder, BoxTitlesAreItalian) {
    DialogsRecorder rec;
    const std::pair<Icon, const char*> casi[] = {{Icon::Warning, "Attenzione"},
                                                 {Icon::Error, "Errore"},
                                                 {Icon::Information, "Informazione"},
                                                 {Icon::Question, "Conferma"},
                                                 {Icon::None, ""}};
    for (const auto& [icon, titolo] : casi) {
        // clear() empties only the records, so each case inspects one fresh record.
        rec.clear();
        messageDlg("Testo", icon);
        ASSERT_EQ(rec.records.size(), 1u);
        EXPECT_EQ(rec.records[0].message.title, titolo);
        EXPECT_EQ(rec.records[0].message.icon, icon);
    }
    rec.clear();
    showMessage("Testo");
    errorBox("Disk full");
    ASSERT_EQ(rec.records.size(), 2u);
    // Both titles are empty, leaving the dialogs implementation to supply the application's title.
    EXPECT_EQ(rec.records[0].message.title, "");
    EXPECT_EQ(rec.records[1].message.title, "");
}
