#pragma once
// The one exception type of the programs. Engines throw it with the runtime's own texts; the
// window layer catches what a handler did not and shows the standard error box.
#include <stdexcept>
#include <string>

namespace plat {

class RuntimeError : public std::runtime_error {
  public:
    explicit RuntimeError(const std::string& text) : std::runtime_error(text) {}
};

// The runtime's texts that the programs throw (errorBoxText says how the standard box shows them).
namespace msg {
inline constexpr const char* FileNotFound = "File not found";
inline constexpr const char* ReadBeyondEnd = "Read beyond end of file";
inline constexpr const char* RangeCheck = "Range check error";
inline constexpr const char* InvalidNumericInput = "Invalid numeric input";
inline constexpr const char* AccessDenied = "File access denied";
inline constexpr const char* DiskFull = "Disk full";
inline constexpr const char* PathNotFound = "Path not found";
inline constexpr const char* IntOverflow = "Integer overflow";
inline constexpr const char* OutOfMemory = "Out of memory";
}  // namespace msg

// "I/O error N" for the errors that have no text of their own.
std::string ioErrorText(int code);

// The runtime's text of an exception: ours as it stands; the standard library's, whose texts are
// English ("std::bad_alloc", "filesystem error: ..."), as the runtime's text of its cause, so
// that italianReason and errorBoxText say it in Italian.
std::string exceptionText(const std::exception& e);

// The cause that a message of ours gives in Italian for a runtime text ("Disk full": "disco
// pieno"; "'x' is not a valid date": "'x' non è una data valida"), also when sentences of ours
// follow it; any other text as it stands. For the messages that give a cause in words of their
// own: the standard error box keeps the texts the system gives as its own (errorBoxText).
std::string italianReason(const std::string& runtimeText);

// Builds the text the standard error box shows: the runtime's texts that the system gives as its
// own ("File not found", "Range check error", the conversions' "'x' is not a valid integer
// value", ...) as they stand, every other runtime text in Italian ("Disk full": "Disco pieno");
// the runtime appends a full stop when the text ends in a character above '.'.
std::string errorBoxText(const std::string& text);

}  // namespace plat
