#pragma once
// The tests' one temporary folder: a fresh folder under the system's temporary directory, named
// after the process and a counter so that two runs never meet, removed with everything in it at
// the end. On request the test works inside it for its life, as the programs work inside their
// installation folder.
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

namespace fs = std::filesystem;

class CartellaTemporanea {
  public:
    enum class Entra { No, Si };
    explicit CartellaTemporanea(const std::string& nome = "prova", Entra entra = Entra::No);
    ~CartellaTemporanea();
    CartellaTemporanea(const CartellaTemporanea&) = delete;
    CartellaTemporanea& operator=(const CartellaTemporanea&) = delete;

    const fs::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    // The folder with a trailing "/", as the programs name their folders.
    std::string cartella() const { return path_.string() + "/"; }
    std::string file(const std::string& nome) const { return (path_ / nome).string(); }
    fs::path operator/(const std::string& nome) const { return path_ / nome; }
    std::string operator+(const std::string& nome) const { return cartella() + nome; }
    // The names of the entries of the folder, sorted.
    std::vector<std::string> elenco() const;

#ifdef INSTALL_SRC_DIR
    // Copies a file the installation ships into the folder; returns its path here.
    std::string copiaDaInstallazione(const std::string& nome, const std::string& come = {}) const {
        std::string to = file(come.empty() ? nome : come);
        fs::copy_file(fs::path(INSTALL_SRC_DIR) / nome, to, fs::copy_options::overwrite_existing);
        return to;
    }
#endif

  private:
    fs::path path_;
    fs::path prima_;  // the working directory to go back to, when the test entered the folder
};

}  // namespace testsupport
