#include "qt_dialogs.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QObject>

#include "dialogs.h"
#include "errors.h"

namespace {

// An object whose every event fails as a handler that does not catch its error.
class Guasto : public QObject {
  public:
    bool event(QEvent*) override { throw plat::RuntimeError("Read beyond end of file"); }
};

TEST(Application, BoxesCarryItsTitleAndWindowCaptionsStayAsGiven) {
    EXPECT_EQ(QApplication::applicationDisplayName(), "Quarzana");
    // The display name only follows the name, so nothing was set that the window system would
    // append to every caption.
    QApplication::setApplicationName(QStringLiteral("Prova"));
    EXPECT_EQ(QApplication::applicationDisplayName(), "Prova");
    QApplication::setApplicationName(QStringLiteral("Quarzana"));
}

TEST(Application, AnErrorEscapingAHandlerShowsTheStandardErrorBox) {
    plat::DialogsRecorder boxes;
    Guasto g;
    QEvent e(QEvent::User);
    QApplication::sendEvent(&g, &e);
    ASSERT_EQ(boxes.records.size(), 1u);
    EXPECT_EQ(boxes.lastMessage(), "Read beyond end of file.");
    EXPECT_EQ(boxes.records[0].message.icon, plat::Icon::Error);

    EXPECT_FALSE(plat::guarded([] { throw plat::RuntimeError("File not found"); }));
    EXPECT_TRUE(plat::guarded([] {}));
    EXPECT_EQ(boxes.messages(),
              (std::vector<std::string>{"Read beyond end of file.", "File not found."}));
}

}  // namespace

int main(int argc, char** argv) {
    // Listing the tests at build time needs no display either.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    plat::Application app(argc, argv, QStringLiteral("Quarzana"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
