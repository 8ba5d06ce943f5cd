#pragma once
// The font of the windows: Liberation Sans has the metrics of the face the windows' captions and
// sizes were made for ("MS Sans Serif" 8 pt in most of them).
#include <QFont>

namespace plat {

inline constexpr const char* kFamigliaFinestre = "Liberation Sans";

inline QFont fontFinestre(int punti = 8) {
    QFont f(QString::fromLatin1(kFamigliaFinestre));
    f.setPointSize(punti);
    return f;
}

}  // namespace plat
