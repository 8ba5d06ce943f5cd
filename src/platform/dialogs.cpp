/*
 * Routes every dialog through one process-wide pointer. dialogs() answers with the installed
 * object if there is one, else with the default, which starts as a silent implementation that
 * returns the first button and cancels every file, input and print request. The free helpers only
 * build a MessageRequest and pass it on: messageDlg takes its title from the icon, while
 * showMessage and errorBox leave it empty. DialogsRecorder installs itself on construction and
 * puts back the previous object on destruction, logging each request and popping queued answers.
 */
#include "dialogs.h"

#include "errors.h"

namespace plat {

namespace {

// Does nothing and answers the first button: used when no window layer is present.
class SilentDialogs : public Dialogs {
  public:
    Button message(const MessageRequest& r) override {
        // A request that lists no buttons is answered Ok.
        return r.buttons.empty() ? Button::Ok : r.buttons.front();
    }
    std::optional<std::string> openFile(const FileRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const FileRequest&) override { return std::nullopt; }
    std::optional<std::string> input(const InputRequest&) override { return std::nullopt; }
    bool print(const std::string&, QPrinter*) override { return false; }
};

SilentDialogs silent;
// defaultDialogs never becomes null: setDefaultDialogs maps nullptr back to silent.
Dialogs* defaultDialogs = &silent;
// Null means no override is installed and dialogs() uses the default.
Dialogs* current = nullptr;

std::string iconTitle(Icon icon) {
    switch (icon) {
        case Icon::Warning:
            return "Attenzione";
        case Icon::Error:
            return "Errore";
        case Icon::Information:
            return "Informazione";
        case Icon::Question:
            return "Conferma";
        case Icon::None:
            return "";
    }
    // Reached only by a value outside the enumerators, which also gets no title.
    return "";
}

}  // namespace

Dialogs& dialogs() {
    return current ? *current : *defaultDialogs;
}

Dialogs* setDialogs(Dialogs* d) {
    Dialogs* old = current;
    current = d;
    return old;
}

void setDefaultDialogs(Dialogs* d) {
    defaultDialogs = d ? d : &silent;
}

void showMessage(const std::string& text) {
    dialogs().message({"", text, Icon::None, {Button::Ok}});
}

Button messageDlg(const std::string& text, Icon icon, std::vector<Button> buttons) {
    return dialogs().message({iconTitle(icon), text, icon, std::move(buttons)});
}

Button messageBox(const std::string& text, const std::string& title, Icon icon,
                  std::vector<Button> buttons) {
    return dialogs().message({title, text, icon, std::move(buttons)});
}

void errorBox(const std::string& errorText) {
    // errorBoxText rewrites the text before display, for instance adding a final full stop: "File
    // not found" is shown as "File not found.".
    dialogs().message({"", errorBoxText(errorText), Icon::Error, {Button::Ok}});
}

DialogsRecorder::DialogsRecorder() {
    // Keeps whatever was installed, so nested recorders restore correctly when destroyed in
    // reverse order.
    previous_ = setDialogs(this);
}
DialogsRecorder::~DialogsRecorder() {
    setDialogs(previous_);
}

Button DialogsRecorder::message(const MessageRequest& r) {
    // The request is logged before answering, so it is recorded whether the answer comes from the
    // queue or from the default.
    Record rec{Record::Message, r, {}, {}, r.title, nullptr};
    records.push_back(rec);
    if (!answers.empty()) {
        // A queued answer is returned as is, even when the request did not list that button.
        Button b = answers.front();
        answers.pop_front();
        return b;
    }
    return r.buttons.empty() ? Button::Ok : r.buttons.front();
}

std::optional<std::string> DialogsRecorder::openFile(const FileRequest& r) {
    records.push_back({Record::OpenFile, {}, r, {}, r.title, nullptr});
    // An empty queue answers nullopt, which callers take as cancel; a queued nullopt cancels the
    // same way.
    if (texts.empty()) return std::nullopt;
    auto t = texts.front();
    texts.pop_front();
    return t;
}

std::optional<std::string> DialogsRecorder::saveFile(const FileRequest& r) {
    records.push_back({Record::SaveFile, {}, r, {}, r.title, nullptr});
    if (texts.empty()) return std::nullopt;
    auto t = texts.front();
    texts.pop_front();
    return t;
}

std::optional<std::string> DialogsRecorder::input(const InputRequest& r) {
    records.push_back({Record::Input, {}, {}, r, r.title, nullptr});
    if (texts.empty()) return std::nullopt;
    auto t = texts.front();
    texts.pop_front();
    return t;
}

bool DialogsRecorder::print(const std::string& title, QPrinter* printer) {
    records.push_back({Record::Print, {}, {}, {}, title, printer});
    // With no queued answer, print confirms, unlike the file and input dialogs, which cancel.
    if (printAnswers.empty()) return true;
    bool b = printAnswers.front();
    printAnswers.pop_front();
    return b;
}

std::vector<std::string> DialogsRecorder::messages() const {
    std::vector<std::string> out;
    for (const auto& r : records)
        if (r.kind == Record::Message) out.push_back(r.message.text);
    return out;
}

std::string DialogsRecorder::lastMessage() const {
    auto m = messages();
    // Gives an empty string when no message box was asked.
    return m.empty() ? std::string() : m.back();
}

}  // namespace plat
