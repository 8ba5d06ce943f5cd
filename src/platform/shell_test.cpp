/*
 * Tests shellOpen's warning boxes. Desktop replaces the shell handler for its lifetime, recording
 * what it was asked to open and answering as told. DesktopOpener puts a fake xdg-open script alone
 * on PATH; it records its argument and exits with a chosen status. Late failures arrive through
 * the event loop, so attendiBox pumps events until a box appears or time runs out.
 */
#include "shell.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include "dialogs.h"

namespace {

struct Desktop : plat::ShellHandler {
    // Installs itself and keeps the previous handler, so each loop iteration has its own handler
    // and restores the old one on exit.
    Desktop() : previous(plat::setShellHandler(this)) {}
    ~Desktop() override { plat::setShellHandler(previous); }
    bool open(const std::string& t) override {
        opened.push_back(t);
        return answer;
    }
    bool start(const std::string&, const std::vector<std::string>&, const std::string&) override {
        return false;
    }
    std::vector<std::string> opened;
    bool answer = true;
    plat::ShellHandler* previous;
};

// Creates an empty file, so it exists for shellOpen's check before the desktop is asked.
std::string scrivi(const QTemporaryDir& dir, const char* name) {
    const QString path = dir.filePath(QString::fromUtf8(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    return path.toStdString();
}

// Waits for the box that a late failure of the desktop's opener shows, at most `ms`.
void attendiBox(const plat::DialogsRecorder& boxes, int ms) {
    QElapsedTimer t;
    t.start();
    // The opener's exit is signalled through the event loop, so events are pumped in 20 ms slices
    // until a box is recorded or ms elapses.
    while (boxes.records.empty() && t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

const std::string kNoFile = "Il file non esiste.";
const std::string kNoProgram = "Nessun programma del desktop apre questo tipo di file.";
const std::string kNoBrowser = "Nessun browser del desktop apre questo indirizzo.";
const std::string kNoMail = "Nessun programma di posta del desktop apre questo indirizzo.";
const std::string kFailed = "Il programma del desktop che doveva aprirlo non ci è riuscito.";

// Same layout as shellOpenFailedText: quoted target, blank line, reason.
std::string testo(const std::string& target, const std::string& reason) {
    return "Il desktop non ha potuto aprire \"" + target + "\".\n\n" + reason;
}

// What the desktop cannot open is told in one warning box naming it; what it opens, is not.
TEST(ShellOpen, TellsWhatTheDesktopCouldNotOpen) {
    QTemporaryDir dir;
    const std::string chm = scrivi(dir, "Aiuto.chm");
    const std::string missing = dir.filePath(QStringLiteral("quarzana.chm")).toStdString();
    struct Caso {
        std::string target;
        bool desktopOpens;
        bool asked;  // whether the desktop is asked at all
        std::string reason;
    } casi[] = {
        {chm, true, true, ""},
        {"https://www.example.com/", true, true, ""},
        {missing, true, false, kNoFile},
        {chm, false, true, kNoProgram},
        {"https://www.example.com/", false, true, kNoBrowser},
        {"mailto:info@example.com?subject=Richiesta%20informazioni", false, true, kNoMail},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.target + (c.desktopOpens ? " opens" : " fails"));
        plat::DialogsRecorder boxes;
        Desktop desktop;
        desktop.answer = c.desktopOpens;
        // Success is expected exactly when no reason is given.
        EXPECT_EQ(plat::shellOpen(c.target), c.reason.empty());
        EXPECT_EQ(desktop.opened,
                  c.asked ? std::vector<std::string>{c.target} : std::vector<std::string>{});
        if (c.reason.empty()) {
            EXPECT_TRUE(boxes.records.empty()) << boxes.lastMessage();
        } else {
            ASSERT_EQ(boxes.records.size(), 1u);
            EXPECT_EQ(boxes.lastMessage(), testo(c.target, c.reason));
            EXPECT_EQ(boxes.records[0].message.icon, plat::Icon::Warning);
            EXPECT_EQ(boxes.records[0].message.title, "Attenzione");
        }
    }
}

// The desktop's own opener, xdg-open, is run and its exit status read: Qt would report success
// as soon as it started. A stand-in on PATH answers as xdg-open does.
class DesktopOpener : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(bin.isValid());
        oldPath = qgetenv("PATH");
        // PATH holds only the script folder, so findExecutable finds the fake xdg-open or, before
        // opener() runs, nothing.
        qputenv("PATH", bin.path().toUtf8());
    }
    void TearDown() override { qputenv("PATH", oldPath); }
    // xdg-open that writes its argument beside itself and exits with `status`.
    void opener(int status) {
        QFile f(bin.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nprintf '%s' \"$1\" > \"${0%/*}/argomento\"\nexit " +
                QByteArray::number(status) + "\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    std::string argomento() {
        QFile f(bin.filePath(QStringLiteral("argomento")));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }

    QTemporaryDir bin, docs;
    QByteArray oldPath;
};

TEST_F(DesktopOpener, ItsExitStatusTellsWhetherTheFileOpened) {
    const std::string chm = scrivi(docs, "Aiuto.chm");
    struct Caso {
        int status;
        std::string reason;
    } casi[] = {{0, ""}, {2, kNoFile}, {3, kNoProgram}, {4, kFailed}, {1, kFailed}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.status);
        opener(c.status);
        // Removed first so a file left by the previous case cannot pass the argument check.
        QFile::remove(bin.filePath(QStringLiteral("argomento")));
        plat::DialogsRecorder boxes;
        // True every time: the failure comes later from the exit status, not from the call.
        EXPECT_TRUE(plat::shellOpen(chm));
        // One second is enough to show no box arrives; up to five are allowed for one that should.
        attendiBox(boxes, c.reason.empty() ? 1000 : 5000);
        EXPECT_EQ(argomento(), chm);
        if (c.reason.empty()) {
            EXPECT_TRUE(boxes.records.empty()) << boxes.lastMessage();
        } else {
            EXPECT_EQ(boxes.messages(), std::vector<std::string>{testo(chm, c.reason)});
        }
    }
}

TEST_F(DesktopOpener, AddressesGoAsTheyStandAndMissingFilesAreNotHandedOver) {
    opener(3);
    plat::DialogsRecorder boxes;
    const std::string mail = "mailto:info@example.com?subject=Richiesta%20informazioni";
    // The mail link is passed through unchanged, and status 3 for a mail link gives the
    // mail-program reason.
    EXPECT_TRUE(plat::shellOpen(mail));
    attendiBox(boxes, 5000);
    EXPECT_EQ(argomento(), mail);
    EXPECT_EQ(boxes.messages(), std::vector<std::string>{testo(mail, kNoMail)});

    QFile::remove(bin.filePath(QStringLiteral("argomento")));
    boxes.clear();
    const std::string missing = docs.filePath(QStringLiteral("nessuno.htm")).toStdString();
    EXPECT_FALSE(plat::shellOpen(missing));
    EXPECT_EQ(boxes.messages(), std::vector<std::string>{testo(missing, kNoFile)});
    QCoreApplication::processEvents();
    // After pumping events the argument file is still absent, so the opener was never run for the
    // missing file.
    EXPECT_EQ(argomento(), "");
}

// Without xdg-open Qt's own opener is asked; where it finds no program either (the offscreen
// platform has none), the box says so at once.
TEST_F(DesktopOpener, WithoutXdgOpenQtsOpenerAnswers) {
    plat::DialogsRecorder boxes;
    // No script was written, so no xdg-open is found and Qt's opener answers at once; false gives
    // the browser reason straight away.
    EXPECT_FALSE(plat::shellOpen("https://www.example.com/"));
    EXPECT_EQ(boxes.messages(),
              std::vector<std::string>{testo("https://www.example.com/", kNoBrowser)});
}

}  // namespace
