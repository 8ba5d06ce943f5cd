#pragma once
// Helpers of the report's window tests: a QApplication for the offscreen platform and a working
// directory of the test's own.
#include <unistd.h>

#include <QApplication>
#include <filesystem>
#include <string>

namespace plat::test {

inline void ensureApplication() {
    if (QApplication::instance()) return;
    static int argc = 1;
    static char name[] = "report_qt_test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// Moves into a fresh folder for the test's life, as the installation folder the windows run in.
class ScratchDir {
  public:
    explicit ScratchDir(const std::string& name) {
        old_ = std::filesystem::current_path();
        dir_ = std::filesystem::temp_directory_path() /
               ("merolan_" + name + "_" + std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
    }
    ~ScratchDir() {
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }
    std::string path(const std::string& file) const { return (dir_ / file).string(); }
    // Copies a template the installation ships into the folder; returns its path here.
    std::string copyShipped(const std::string& file, const std::string& as = {}) const {
        std::string to = path(as.empty() ? file : as);
        std::filesystem::copy_file(std::string(INSTALL_SRC_DIR) + "/" + file, to);
        return to;
    }

  private:
    std::filesystem::path old_, dir_;
};

}  // namespace plat::test
