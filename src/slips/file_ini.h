#pragma once
// A sectioned key = value text file kept line by line, so that writing a value changes only its
// own line and every other section, key and comment is written back as it was.
#include <string>
#include <vector>

namespace schede {

class FileIni {
  public:
    FileIni() = default;
    // Reads the file when it exists (Windows-1252, any line end); a missing file is empty.
    // Throws plat::RuntimeError when it exists but cannot be read.
    static FileIni carica(const std::string& path);

    // Section and key names compare without regard to case; values are trimmed.
    bool contiene(const std::string& section, const std::string& key) const;
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& def) const;
    int ReadInteger(const std::string& section, const std::string& key, int def) const;
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int value);
    void WriteBool(const std::string& section, const std::string& key, bool value);

    // The whole file, CR LF, Windows-1252.
    std::string testo() const;
    // Written whole through a temporary file renamed into place.
    void salva(const std::string& path) const;

  private:
    // Index of the line that heads the section, or -1.
    int sezione(const std::string& section) const;
    // Index of the key's line within the section that starts at `head`, or -1.
    int chiave(int head, const std::string& key) const;
    std::vector<std::string> righe_;
};

}  // namespace schede
