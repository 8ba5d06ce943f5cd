#pragma once
// Every message box, question, file, print and input dialog of the programs goes through this
// interface. The windows call the free functions below; tests install a DialogsRecorder, which
// answers from a queue and remembers what was asked, so no test ever blocks on a modal box.
#include <deque>
#include <optional>
#include <string>
#include <vector>

// The printer a print dialog sets up: only the Qt side has one.
class QPrinter;

namespace plat {

enum class Icon { None, Information, Warning, Error, Question };
enum class Button { Ok, Cancel, Yes, No, Abort, Retry, Ignore, All, YesToAll, NoToAll };

struct MessageRequest {
    std::string title;  // empty: the application's title
    std::string text;
    Icon icon = Icon::None;
    std::vector<Button> buttons{Button::Ok};
};

struct FileRequest {
    std::string title;
    std::string filter;  // Qt form: "Sistemi (*.csv);;Tutti i file (*)"
    std::string initialPath;
    std::string defaultSuffix;
};

struct InputRequest {
    std::string title;
    std::string prompt;
    std::string value;
};

class Dialogs {
  public:
    virtual ~Dialogs() = default;
    virtual Button message(const MessageRequest& request) = 0;
    virtual std::optional<std::string> openFile(const FileRequest& request) = 0;
    virtual std::optional<std::string> saveFile(const FileRequest& request) = 0;
    virtual std::optional<std::string> input(const InputRequest& request) = 0;
    // The print dialog for what `title` names: true when the user confirms printing. The
    // printer, paper and output file chosen go into `printer`; without one only the answer
    // counts.
    virtual bool print(const std::string& title, QPrinter* printer) = 0;
};

// The dialogs in use; the Qt implementation unless a test installed another.
Dialogs& dialogs();
// Installs d (not owned) and returns the previous one; nullptr restores the default.
Dialogs* setDialogs(Dialogs* d);
// The window layer installs the Qt implementation once at start-up.
void setDefaultDialogs(Dialogs* d);

// The runtime's ShowMessage: a plain box with the application's title and OK.
void showMessage(const std::string& text);
// The runtime's MessageDlg: title from the icon, in the interface's language ("Attenzione",
// "Errore", "Informazione", "Conferma"), the given buttons.
Button messageDlg(const std::string& text, Icon icon, std::vector<Button> buttons = {Button::Ok});
// Application.MessageBox: the given title and text.
Button messageBox(const std::string& text, const std::string& title, Icon icon,
                  std::vector<Button> buttons = {Button::Ok});
// The standard error box for an error that a handler did not catch.
void errorBox(const std::string& errorText);

// A recorder for tests: answers each box with the next queued answer (the first listed button
// when the queue is empty), each file or input dialog with the next queued text (cancel when
// empty), and keeps every request.
class DialogsRecorder : public Dialogs {
  public:
    struct Record {
        enum Kind { Message, OpenFile, SaveFile, Input, Print } kind;
        MessageRequest message;
        FileRequest file;
        InputRequest input;
        std::string title;
        QPrinter* printer = nullptr;  // the printer a print dialog was given
    };

    DialogsRecorder();
    ~DialogsRecorder() override;

    Button message(const MessageRequest& request) override;
    std::optional<std::string> openFile(const FileRequest& request) override;
    std::optional<std::string> saveFile(const FileRequest& request) override;
    std::optional<std::string> input(const InputRequest& request) override;
    bool print(const std::string& title, QPrinter* printer) override;

    std::deque<Button> answers;
    std::deque<std::optional<std::string>> texts;
    std::deque<bool> printAnswers;
    std::vector<Record> records;

    // Texts of every message box asked so far, in order.
    std::vector<std::string> messages() const;
    std::string lastMessage() const;
    void clear() { records.clear(); }

  private:
    Dialogs* previous_;
};

}  // namespace plat
