#include "errors.h"

#include <new>
#include <string_view>
#include <system_error>
#include <utility>

#include "text.h"

namespace plat {

std::string ioErrorText(int code) {
    return "I/O error " + std::to_string(code);
}

namespace {

bool hasAffixes(const std::string& s, std::string_view prefix, std::string_view suffix) {
    return s.size() >= prefix.size() + suffix.size() && s.starts_with(prefix) &&
           s.ends_with(suffix);
}

struct Reason {
    std::string text;
    bool systemsOwn = false;  // a text the system gives as its own: the standard box keeps it
};

// The cause of one runtime text alone; an empty text when it is none of them.
Reason reasonOfOne(const std::string& text) {
    static const struct {
        const char *runtime, *reason;
        bool own;
    } fixed[] = {
        {msg::DiskFull, "disco pieno", false},
        {msg::AccessDenied, "accesso negato", false},
        {msg::PathNotFound, "percorso non trovato", false},
        {msg::IntOverflow, "numero intero oltre la capacità", false},
        {msg::OutOfMemory, "memoria insufficiente", false},
        {msg::FileNotFound, "file non trovato", true},
        {msg::ReadBeyondEnd, "lettura oltre la fine del file", true},
        {msg::RangeCheck, "valore fuori dai limiti ammessi", true},
        {msg::InvalidNumericInput, "numero non valido", true},
        // The printer's.
        {"Printer index out of range", "la stampante scelta non esiste", false},
        {"Printer is not currently printing", "la stampante non sta stampando", false},
    };
    for (const auto& f : fixed)
        if (text == f.runtime) return {f.reason, f.own};
    // The texts that carry a value or a number: "I/O error 5", "'x' is not a valid date", ...
    static constexpr std::string_view kIo = "I/O error ", kInt = "' is not a valid integer value",
                                      kDate = "' is not a valid date", kField = "Field '",
                                      kFieldEnd = "' not found";
    if (text.size() > kIo.size() && text.starts_with(kIo) &&
        text.find_first_not_of("0123456789", kIo.size()) == std::string::npos)
        return {"errore di ingresso/uscita " + text.substr(kIo.size())};
    auto inner = [&](std::string_view front, std::string_view back) {
        return text.substr(front.size(), text.size() - front.size() - back.size());
    };
    if (hasAffixes(text, "'", kInt))
        return {"'" + inner("'", kInt) + "' non è un numero intero valido", true};
    if (hasAffixes(text, "'", kDate))
        return {"'" + inner("'", kDate) + "' non è una data valida", true};
    if (hasAffixes(text, kField, kFieldEnd))
        return {"il campo " + inner(kField, kFieldEnd) + " non esiste"};
    return {};
}

// The reason of a whole text, or of the runtime text that opens it before sentences of ours
// ("File access denied. Impossibile ..."), with the rest; an empty text when there is none.
Reason reasonOf(const std::string& text) {
    if (Reason one = reasonOfOne(text); !one.text.empty()) return one;
    if (auto stop = text.find(". "); stop != std::string::npos)
        if (Reason head = reasonOfOne(text.substr(0, stop)); !head.text.empty())
            return {head.text + text.substr(stop), head.systemsOwn};
    return {};
}

}  // namespace

std::string exceptionText(const std::exception& e) {
    if (dynamic_cast<const std::bad_alloc*>(&e)) return msg::OutOfMemory;
    // A failed system call (a file-system operation, a thread that cannot start) by its errno.
    if (const auto* se = dynamic_cast<const std::system_error*>(&e))
        if (se->code().category() == std::generic_category() ||
            se->code().category() == std::system_category())
            return ioText(se->code().value());
    return e.what();
}

std::string italianReason(const std::string& text) {
    Reason r = reasonOf(text);
    return r.text.empty() ? text : r.text;
}

std::string errorBoxText(const std::string& text) {
    std::string shown = text;
    if (Reason r = reasonOf(text); !r.text.empty() && !r.systemsOwn) {
        shown = r.text;
        if (shown.front() >= 'a' && shown.front() <= 'z')
            shown.front() = static_cast<char>(shown.front() - 'a' + 'A');
    }
    if (!shown.empty() && static_cast<unsigned char>(shown.back()) > '.') return shown + ".";
    return shown;
}

}  // namespace plat
