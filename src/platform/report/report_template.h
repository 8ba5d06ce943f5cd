#pragma once
// A report template: the page, its bands and the text objects placed on them. Measures are in
// millimetres; an object's position is relative to the top left corner of its band, and a
// band spans the page between the left and right margins.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

enum class BandType { Title, PageHeader, Data, PageFooter };
enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// Background colour 0xRRGGBB, or none (the object is transparent).
inline constexpr uint32_t kNoFill = 0xFFFFFFFFu;

struct ReportFont {
    std::string family = "Liberation Sans";
    double size = 10;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    uint32_t colour = 0x000000;
    bool operator==(const ReportFont&) const = default;
};

// Which sides of an object's box are drawn.
struct ReportFrame {
    bool left = false, top = false, right = false, bottom = false;
    double width = 0.2;  // mm
    uint32_t colour = 0x000000;
    bool any() const { return left || top || right || bottom; }
    bool operator==(const ReportFrame&) const = default;
};

struct ReportObject {
    std::string name;
    std::string band;  // name of the band it lies on
    double left = 0, top = 0, width = 10, height = 5;
    ReportFont font;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    ReportFrame frame;
    uint32_t fill = kNoFill;
    bool wordWrap = true;
    bool visible = true;
    // Printed text; "[name]" asks the host for the value called name, "[[" prints "[", and a
    // line break (CR, LF or CR LF) breaks the line.
    std::string text;
    bool operator==(const ReportObject&) const = default;
};

struct ReportBand {
    std::string name;
    BandType type = BandType::Data;
    double height = 10;
    // Data bands only: the band whose every record prints this band's records under it (empty
    // for a band of its own), the record count used when the host leaves the band to the
    // report, and whether each record after the first starts a new page.
    std::string master;
    int records = 1;
    bool newPage = false;
    bool operator==(const ReportBand&) const = default;
};

struct ReportPage {
    double width = 210, height = 297;
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    double contentWidth() const { return width - marginLeft - marginRight; }
    double contentHeight() const { return height - marginTop - marginBottom; }
    bool operator==(const ReportPage&) const = default;
};

struct ReportTemplate {
    std::string title;  // shown in the preview's caption
    ReportPage page;
    std::vector<ReportBand> bands;      // in printing order
    std::vector<ReportObject> objects;  // in drawing order

    ReportBand* findBand(const std::string& name);
    const ReportBand* findBand(const std::string& name) const;
    ReportObject* findObject(const std::string& name);
    const ReportObject* findObject(const std::string& name) const;
    // The first band of the type, or nullptr.
    const ReportBand* bandOfType(BandType type) const;
    bool operator==(const ReportTemplate&) const = default;
};

// Names of bands and objects match without regard to case.
bool sameReportName(std::string_view a, std::string_view b);

// Names used in the file for the enumerations.
const char* bandTypeName(BandType t);

}  // namespace plat
