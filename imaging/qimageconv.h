// A 24-bit packed picture as a Qt image (for Qt's writers: PNG, PDF, the printer).
#pragma once

#include <QImage>

class CPackedDIB;

// An RGB888 copy, top row first; a null image when memory runs out.
QImage ToQImage(const CPackedDIB& dib);
