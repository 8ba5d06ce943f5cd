#pragma once
// The pictures and the font of the shell's windows.
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <string_view>

namespace shell {

// The program's name, in the captions of the splash and the main window.
inline constexpr const char* kNomeProgramma = "Quarzana";

// The pictures are kept in the program as Qt's readers decoded them when it was built
// (immagini_decodificate_main.cpp): "<name of the picture>.pixel".
inline constexpr const char* kImmagineSplash = ":/immagini/splash.jpg.pixel";
inline constexpr const char* kImmaginePrincipale = ":/immagini/quarzana.jpg.pixel";

// A decoded picture of the program's resources; a null image when there is none.
QImage immagineDecodificata(const QString& resource);

// A picture of the program's resources; a null pixmap when it cannot be read.
QPixmap immagine(const char* resource);

// The picture of the toolbar button of that caption, which says what the button opens; a null
// icon for a caption that no button has.
QIcon iconaBottone(std::string_view caption);

// The font of the shell's windows: Liberation Sans has the metrics the captions were sized for.
QFont carattere();

}  // namespace shell
