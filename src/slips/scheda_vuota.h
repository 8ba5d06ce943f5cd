#pragma once
// The picture of the blank Lotto slip shown under the preview's marks: 300 x 612 pixels at 3
// pixels per millimetre, the slip origin at 7.4 mm and 25.5 mm of it.
#include <QImage>

namespace schede {

QImage schedaVuota();

}  // namespace schede
