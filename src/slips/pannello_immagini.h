#pragma once
// The two pictures of the main window's slip panels, drawn by the program: the play slip under
// the number grid, and the printed page of the calibration panel with the places its guide
// markers start from.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <array>

namespace schede {

inline constexpr int kLarghezzaPannello = 829;
inline constexpr int kAltezzaPannello = 464;
inline constexpr QSize kImmaginePannello{540, 464};

// Where the controls that lie on the slip picture go.
inline constexpr QRect kGrigliaNumeri{14, 46, 342, 218};    // 10 × 9 cells of 34 × 24
inline constexpr QRect kGrigliaRuote{372, 46, 62, 218};     // 1 × 12
inline constexpr QRect kGrigliaImporti{14, 300, 316, 92};   // 13 × 5
inline constexpr QRect kGrigliaSistemi{372, 300, 62, 92};   // 1 × 5
inline constexpr QRect kGrigliaMultipli{446, 300, 62, 92};  // 1 × 5

QImage immagineSchedina();

// The calibration picture and the guide markers' starting points on it, in the order of the
// model's markers.
QImage immagineTaratura();
std::array<QPoint, 10> marcatoriTaratura();

}  // namespace schede
