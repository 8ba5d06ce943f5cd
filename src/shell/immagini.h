#pragma once
// The pictures and the font of the shell's windows.
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <string_view>

namespace shell {

// The program's name, in the captions of the splash and the main window.
inline constexpr const char* kNomeProgramma = "Quarzana";

inline constexpr const char* kImmagineSplash = ":/immagini/splash.jpg";
inline constexpr const char* kImmaginePrincipale = ":/immagini/quarzana.jpg";

// A picture of the program's resources, decoded by Qt's JPEG reader; a null pixmap when it
// cannot be read.
QPixmap immagine(const char* resource);

// The picture of the toolbar button of that caption, which says what the button opens; a null
// icon for a caption that no button has.
QIcon iconaBottone(std::string_view caption);

// The font of the shell's windows: Liberation Sans has the metrics the captions were sized for.
QFont carattere();

}  // namespace shell
