#pragma once
// Test helpers for the writers that replace files through a file set: a child process killed at
// a chosen step of the replacement or after a chosen delay, faults put into the file steps or
// into the folder, and snapshots of a folder that show what changed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "errors.h"
#include "file_set.h"
#include "text.h"

namespace fstest {

namespace fs = std::filesystem;

// File steps that stop the process at step `at` (counting from 0) as a kill does.
class KillAtStep : public plat::FileSetOps {
  public:
    explicit KillAtStep(int at) : at_(at) {}
    void step(plat::FileSetStep, const std::string&) override {
        if (n_++ == at_) ::kill(::getpid(), SIGKILL);
    }

  private:
    int at_, n_ = 0;
};

// Waits for the child; true when a kill ended it, false when it ran to its end.
inline bool waitChild(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    return false;
}

// Runs `body` in a child process whose replacements are killed at step `at`; the file steps
// are the default of every set and are also passed in. True when the child was killed.
inline bool killedAtStep(int at, const std::function<void(plat::FileSetOps&)>& body) {
    pid_t pid = ::fork();
    if (pid == 0) {
        KillAtStep ops(at);
        plat::setDefaultFileSetOps(&ops);
        try {
            body(ops);
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(0);
    }
    return waitChild(pid);
}

// Runs `body` in a child process killed after `micros` microseconds unless it ends first; true
// when the kill ended it.
inline bool killedAfter(long micros, const std::function<void()>& body) {
    pid_t pid = ::fork();
    if (pid == 0) {
        try {
            body();
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(0);
    }
    timespec start{}, now{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    for (;;) {
        int status = 0;
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
            return false;
        }
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        long elapsed =
            (now.tv_sec - start.tv_sec) * 1000000L + (now.tv_nsec - start.tv_nsec) / 1000;
        if (elapsed >= micros) break;
        long left = std::min(micros - elapsed, 200L);
        timespec ts{0, left * 1000};
        ::nanosleep(&ts, nullptr);
    }
    ::kill(pid, SIGKILL);
    return waitChild(pid);
}

// Kills `body` at each step of its replacements in turn, from the first until it runs to its
// end, with `setup` before and `check` after each run; returns the number of steps.
// The flushes guard against a power cut, not a kill, which the page cache outlives: they are
// off while these tests kill, to keep them quick.
struct NoFlush {
    NoFlush() { plat::setFileSetFlush(false); }
    ~NoFlush() { plat::setFileSetFlush(true); }
};

inline int killAtEveryStep(const std::function<void()>& setup,
                           const std::function<void(plat::FileSetOps&)>& body,
                           const std::function<void()>& check) {
    NoFlush quick;
    for (int at = 0;; ++at) {
        SCOPED_TRACE("killed at step " + std::to_string(at));
        setup();
        bool killed = killedAtStep(at, body);
        check();
        if (!killed || ::testing::Test::HasFatalFailure()) return at;
        if (at > 100000) return at;
    }
}

// Kills `body` after delays spread over the time one whole run takes.
inline void killAtRandomMoments(int runs, const std::function<void()>& setup,
                                const std::function<void()>& body,
                                const std::function<void()>& check) {
    NoFlush quick;
    setup();
    timespec a{}, b{};
    ::clock_gettime(CLOCK_MONOTONIC, &a);
    killedAfter(60 * 1000000L, body);
    ::clock_gettime(CLOCK_MONOTONIC, &b);
    long whole = (b.tv_sec - a.tv_sec) * 1000000L + (b.tv_nsec - a.tv_nsec) / 1000 + 1;
    unsigned seed = 12345;
    for (int r = 0; r < runs; ++r) {
        seed = seed * 1103515245u + 12345u;
        long delay = static_cast<long>((seed >> 8) % static_cast<unsigned>(whole + whole / 4));
        SCOPED_TRACE("killed after " + std::to_string(delay) + " us");
        setup();
        killedAfter(delay, body);
        check();
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// Every entry of a folder: regular files with their bytes, the rest by kind, so that two
// snapshots are equal only when nothing was added, removed or changed.
inline std::map<std::string, std::string> snapshot(const std::string& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string path = e.path().string();
        struct stat st {};
        ::lstat(path.c_str(), &st);
        std::string& v = out[e.path().filename().string()];
        if (S_ISREG(st.st_mode))
            v = "file:" + plat::readFileBytes(path);
        else if (S_ISLNK(st.st_mode))
            v = "link:" + fs::read_symlink(e.path()).string();
        else if (S_ISDIR(st.st_mode))
            v = "folder";
        else
            v = "other";
    }
    return out;
}

// What a snapshot holds that differs from two others, by name: "=old", "=new", "other" or
// "missing", for a message that stays short whatever the files hold.
inline std::string differences(const std::map<std::string, std::string>& now,
                               const std::map<std::string, std::string>& old,
                               const std::map<std::string, std::string>& fresh) {
    std::map<std::string, int> names;
    for (const auto* m : {&now, &old, &fresh})
        for (const auto& [n, v] : *m) names[n] = 0;
    std::string out;
    auto at = [](const std::map<std::string, std::string>& m, const std::string& n) {
        auto it = m.find(n);
        return it == m.end() ? std::string("\x01missing") : it->second;
    };
    for (const auto& [n, unused] : names) {
        std::string v = at(now, n), o = at(old, n), f = at(fresh, n);
        if (v == o && v == f) continue;
        out += n + (v == "\x01missing" ? ": missing"
                    : v == o && v == f ? ""
                    : v == o           ? ": =old"
                    : v == f           ? ": =new"
                                       : ": other");
        out += (o == f ? " (same in both)" : "") + std::string("\n");
    }
    return out;
}

// Kills `save`, which saves files of `dir` whole, at every step of its replacement; after each
// kill `read`, the next reader of those files, must leave the folder as the save found it or as
// a whole save leaves it: the old files or the new ones, and no working file beside them.
// `same`, when given, brings a file's bytes to what two saves of the same data share (files
// that hold a clock or a memory address).
using Normalise = std::function<std::string(const std::string& name, const std::string& bytes)>;
inline void killEverySaveThenRead(const std::string& dir, const std::function<void()>& setup,
                                  const std::function<void()>& save,
                                  const std::function<void()>& read, const Normalise& same = {}) {
    auto shot = [&] {
        auto m = snapshot(dir);
        if (same)
            for (auto& [n, v] : m)
                if (v.rfind("file:", 0) == 0) v = "file:" + same(n, v.substr(5));
        return m;
    };
    setup();
    const auto old = shot();
    save();
    const auto fresh = shot();
    int sawOld = 0, sawNew = 0;
    int steps = killAtEveryStep(
        setup, [&](plat::FileSetOps&) { save(); },
        [&] {
            read();
            auto now = shot();
            EXPECT_TRUE(now == old || now == fresh) << differences(now, old, fresh);
            sawOld += now == old;
            sawNew += now == fresh;
        });
    // Temporary, journal, rename, journal gone, clean-up: at least one new file's worth.
    EXPECT_GE(steps, 5);
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);
}

// The faults every writer is tried with.
enum class Fault {
    WriteFails,          // a new file cannot be created
    RenameFails,         // the second rename fails
    RestoreFails,        // the second rename fails and so does every rename that would put back
    DiskFull,            // the disk fills up while the journal is written
    LinkToDevice,        // a link to a device stands where a file of the set is
    NamedPipe,           // a named pipe stands there
    Folder,              // a folder stands there
    FlushBeforeJournal,  // the folder cannot be flushed once the new files are written
    FlushBeforeRenames,  // the folder cannot be flushed once the journal is written
    FlushAfterRenames,   // the folder cannot be flushed once the renames are done
};

struct FaultCase {
    const char* name;
    Fault fault;
};

inline const std::vector<FaultCase>& faultCases() {
    static const std::vector<FaultCase> cases{
        {"write fails", Fault::WriteFails},
        {"rename fails", Fault::RenameFails},
        {"restore fails", Fault::RestoreFails},
        {"disk full", Fault::DiskFull},
        {"link to a device", Fault::LinkToDevice},
        {"named pipe", Fault::NamedPipe},
        {"folder", Fault::Folder},
        {"folder flush fails before the journal", Fault::FlushBeforeJournal},
        {"folder flush fails before the renames", Fault::FlushBeforeRenames},
        {"folder flush fails after the renames", Fault::FlushAfterRenames},
    };
    return cases;
}

// File steps that throw at chosen steps: the n-th `step` (from 0), and every `always` step; or,
// made by folderFlush, the n-th flush of a folder.
class FailingSteps : public plat::FileSetOps {
  public:
    FailingSteps(plat::FileSetStep step, int nth, std::string error,
                 std::optional<plat::FileSetStep> always = std::nullopt)
        : step_(step), nth_(nth), error_(std::move(error)), always_(always) {}
    static std::unique_ptr<FailingSteps> folderFlush(int nth) {
        auto f = std::make_unique<FailingSteps>(plat::FileSetStep::WriteTemp, -1,
                                                plat::ioErrorText(EIO));
        f->flushNth_ = nth;
        return f;
    }
    void step(plat::FileSetStep s, const std::string&) override {
        if (always_ && s == *always_) throw plat::RuntimeError(plat::msg::AccessDenied);
        if (s == step_ && n_++ == nth_) {
            hit_ = true;
            throw plat::RuntimeError(error_);
        }
    }
    void flushFolder(const std::string& folder) override {
        if (flushNth_ >= 0 && flushes_++ == flushNth_) {
            hit_ = true;
            throw plat::RuntimeError(error_);
        }
        FileSetOps::flushFolder(folder);
    }
    bool hit() const { return hit_; }

  private:
    plat::FileSetStep step_;
    int nth_, n_ = 0;
    std::string error_;
    std::optional<plat::FileSetStep> always_;
    int flushNth_ = -1, flushes_ = 0;
    bool hit_ = false;
};

// Puts a fault in place for a set one of whose files is at `target`: the file steps to use
// (null for the faults that stand in the folder) and a part of the message the writer must
// give.
struct Injected {
    std::unique_ptr<FailingSteps> ops;
    std::string message;
};

inline Injected inject(Fault f, const std::string& target) {
    using S = plat::FileSetStep;
    std::string name = fs::path(target).filename().string();
    auto stand = [&](auto make) {
        std::error_code ec;
        fs::remove(target, ec);
        make();
    };
    switch (f) {
        case Fault::WriteFails:
            return {std::make_unique<FailingSteps>(S::WriteTemp, 1, plat::msg::AccessDenied), ""};
        case Fault::RenameFails:
            return {std::make_unique<FailingSteps>(S::Rename, 1, plat::msg::AccessDenied), ""};
        case Fault::RestoreFails:
            return {
                std::make_unique<FailingSteps>(S::Rename, 1, plat::msg::AccessDenied, S::Restore),
                ""};
        case Fault::DiskFull:
            return {std::make_unique<FailingSteps>(S::WriteJournal, 0, plat::msg::DiskFull), ""};
        // A replacement flushes the folder before the journal, after it and after the renames.
        case Fault::FlushBeforeJournal:
            return {FailingSteps::folderFlush(0), ""};
        case Fault::FlushBeforeRenames:
            return {FailingSteps::folderFlush(1), ""};
        case Fault::FlushAfterRenames:
            return {FailingSteps::folderFlush(2), ""};
        case Fault::LinkToDevice:
            stand([&] { fs::create_symlink("/dev/null", target); });
            return {nullptr, "\"" + name + "\" non è un file normale"};
        case Fault::NamedPipe:
            stand([&] { ::mkfifo(target.c_str(), 0644); });
            return {nullptr, "\"" + name + "\" non è un file normale"};
        case Fault::Folder:
            stand([&] { fs::create_directory(target); });
            return {nullptr, "\"" + name + "\" è una cartella"};
    }
    return {};
}

}  // namespace fstest
