#include "dialogs.h"

#include <gtest/gtest.h>

using namespace plat;

TEST(DialogsRecorder, AnswersFromItsQueueAndRemembers) {
    DialogsRecorder rec;
    rec.answers.push_back(Button::No);
    EXPECT_EQ(messageDlg("Cancello?", Icon::Question, {Button::Yes, Button::No}), Button::No);
    EXPECT_EQ(messageDlg("Ancora?", Icon::Question, {Button::Yes, Button::No}), Button::Yes);
    errorBox("File not found");
    ASSERT_EQ(rec.messages().size(), 3u);
    EXPECT_EQ(rec.records[0].message.title, "Confirm");
    EXPECT_EQ(rec.lastMessage(), "File not found.");
    EXPECT_EQ(rec.records[2].message.icon, Icon::Error);
}
