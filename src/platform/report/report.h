#pragma once
// The report a window prints: a template loaded by bare name from the working directory, the
// window as host of its values and records, a print preview from which the user prints, a PDF,
// and the designer on the template's file.
//
//     plat::Report r;
//     if (!r.loadFromFile("StaDiff.frf")) return;  // the error box has been shown
//     r.setHost(&host);
//     r.showPreview(this);
#include <string>
#include <vector>

#include "report_host.h"
#include "report_layout.h"
#include "report_template.h"

class QPainter;
class QPagedPaintDevice;
class QWidget;

namespace plat {

class Report {
  public:
    // Loads the template `name` from the working directory, matched without regard to case. On
    // any failure shows the error box "Impossibile caricare il modello di stampa ..." and keeps
    // the template loaded before (if any); returns false then.
    bool loadFromFile(const std::string& name);
    bool isLoaded() const { return loaded_; }
    // The path of the template last loaded.
    const std::string& fileName() const { return path_; }

    void setHost(ReportHost* host) { host_ = host; }
    ReportHost* host() const { return host_; }

    // The loaded template; objects found here may be changed before or while the host answers.
    ReportTemplate& tmpl() { return tmpl_; }
    ReportObject* findObject(const std::string& name) { return tmpl_.findObject(name); }
    // Sets the fill colour (0xRRGGBB, or kNoFill) of the named object; false when there is none.
    bool setFill(const std::string& objectName, uint32_t rgb);

    // Lays the report out with the host; throws RuntimeError.
    PreparedReport prepare();
    // Lays the report out and shows it in the print preview, modal; a failure shows the error
    // box instead. Nothing happens when no template is loaded.
    void showPreview(QWidget* parent = nullptr);
    // Lays the report out and writes it as a PDF file; a failure shows the error box and gives
    // false.
    bool exportPdf(const std::string& path);
    // Opens the designer on the file of the template last loaded (empty when none was), then
    // loads that file again.
    void design(QWidget* parent = nullptr);

  private:
    ReportTemplate tmpl_;
    std::string path_;
    bool loaded_ = false;
    ReportHost* host_ = nullptr;
};

// Draws one prepared page on a painter whose device is the whole sheet.
void paintReportPage(QPainter& painter, const PreparedReport& report, std::size_t pageIndex);
// Sets the device's page to the report's size and draws every page; false when the device could
// not be opened.
bool paintReport(QPagedPaintDevice& device, const PreparedReport& report);
// Shows a prepared report in the modal print preview, from which the user prints.
void previewReport(const PreparedReport& report, QWidget* parent);
// Writes a prepared report as a PDF; throws RuntimeError when the file cannot be written.
void writeReportPdf(const PreparedReport& report, const std::string& path);

// Tests replace the preview and the designer so that no modal window opens.
class ReportDisplay {
  public:
    virtual ~ReportDisplay() = default;
    virtual void preview(const PreparedReport& report, QWidget* parent) = 0;
    virtual void design(const std::string& path, QWidget* parent) = 0;
};
// Installs d (not owned) and returns the previous one; nullptr restores the real windows.
ReportDisplay* setReportDisplay(ReportDisplay* d);

// Remembers every preview and designer request while it lives.
class ReportRecorder : public ReportDisplay {
  public:
    ReportRecorder();
    ~ReportRecorder() override;
    void preview(const PreparedReport& report, QWidget* parent) override {
        previews.push_back(report);
    }
    void design(const std::string& path, QWidget* parent) override { designs.push_back(path); }

    std::vector<PreparedReport> previews;
    std::vector<std::string> designs;

  private:
    ReportDisplay* previous_;
};

}  // namespace plat
