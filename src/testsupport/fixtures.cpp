/*
 * Builds test input files on disk. writeZip packs named byte buffers into a zip through libzip,
 * and with a non-empty password enciphers each entry with the traditional PKWARE cipher. writeDbf
 * creates a dBase table through shapelib: it declares every field first, then writes each cell in
 * a form chosen by the field's type. readFile and writeFile move whole files as raw bytes, and the
 * two writers throw std::runtime_error when the library reports a failure.
 */
#include "fixtures.h"

#include <shapefil.h>
#include <zip.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testkit {

void writeZip(const std::string& path, const std::vector<ZipEntry>& entries,
              const std::string& password) {
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) throw std::runtime_error("zip_open failed");
    for (const auto& e : entries) {
        // With freep 0 libzip does not own the buffer, and it reads sources only when the archive
        // is written at zip_close, so e.data must stay alive until then; the caller's entries
        // vector outlives the call.
        zip_source_t* src = zip_source_buffer(z, e.data.data(), e.data.size(), 0);
        // ZIP_FL_OVERWRITE makes a repeated name replace the earlier entry instead of failing.
        zip_int64_t idx = zip_file_add(z, e.name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (idx < 0) throw std::runtime_error("zip_file_add failed");
        if (!password.empty() && zip_file_set_encryption(z, static_cast<zip_uint64_t>(idx),
                                                         ZIP_EM_TRAD_PKWARE, password.c_str()) != 0)
            throw std::runtime_error("zip_file_set_encryption failed");
    }
    // The archive is actually written here, so errors in any entry's data surface at close.
    if (zip_close(z) != 0) throw std::runtime_error("zip_close failed");
}

void writeDbf(const std::string& path, const std::vector<DbfField>& fields,
              const std::vector<std::vector<std::string>>& rows) {
    // An earlier file at path is removed first; a failure to remove, such as no file being there,
    // is ignored.
    std::remove(path.c_str());
    DBFHandle h = DBFCreateEx(path.c_str(), "LDID/87");
    if (!h) throw std::runtime_error("DBFCreate failed");
    for (const auto& f : fields) {
        // 'D' becomes a native 8-wide date, 'N' with decimals a double, 'N' without decimals an
        // integer, and any other type a string of the given width.
        int r = f.type == 'D' ? DBFAddNativeFieldType(h, f.name.c_str(), 'D', 8, 0)
                : f.type == 'N' && f.decimals > 0
                    ? DBFAddField(h, f.name.c_str(), FTDouble, f.width, f.decimals)
                : f.type == 'N' ? DBFAddField(h, f.name.c_str(), FTInteger, f.width, 0)
                                : DBFAddField(h, f.name.c_str(), FTString, f.width, 0);
        if (r < 0) throw std::runtime_error("DBFAddField failed");
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Extra cells beyond the field list are ignored, and a short row leaves its remaining
        // cells unwritten.
        for (std::size_t i = 0; i < fields.size() && i < rows[r].size(); ++i) {
            std::string v = rows[r][i];
            // Only a 10-character text with '/' at index 2 is reordered from dd/mm/yyyy to
            // yyyymmdd; other date text is written as given.
            if (fields[i].type == 'D' && v.size() == 10 && v[2] == '/')
                v = v.substr(6, 4) + v.substr(3, 2) + v.substr(0, 2);
            int row = static_cast<int>(r), col = static_cast<int>(i);
            if (v.empty()) {
                // An empty cell is stored as blanks of the field's width, or 8 for a date, written
                // directly so no conversion touches it.
                std::string blanks(
                    static_cast<std::size_t>(fields[i].type == 'D' ? 8 : fields[i].width), ' ');
                DBFWriteAttributeDirectly(h, row, col, blanks.data());
            } else if (fields[i].type == 'D') {
                v.resize(8, ' ');
                DBFWriteAttributeDirectly(h, row, col, v.data());
            } else if (fields[i].type == 'N' && fields[i].decimals > 0) {
                // The text is right-aligned by padding with spaces on the left: "5.0" in a field 6
                // wide becomes "   5.0"; longer text is not cut here.
                if (v.size() < static_cast<std::size_t>(fields[i].width))
                    v.insert(0, static_cast<std::size_t>(fields[i].width) - v.size(), ' ');
                DBFWriteAttributeDirectly(h, row, col, v.data());
            } else if (fields[i].type == 'N')
                DBFWriteIntegerAttribute(h, row, col, std::stoi(v));
            else
                DBFWriteStringAttribute(h, static_cast<int>(r), static_cast<int>(i), v.c_str());
        }
    }
    DBFClose(h);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    // A file that cannot be opened yields an empty string rather than an error.
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testkit
