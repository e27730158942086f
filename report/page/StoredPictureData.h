#pragma once

#include "TppDrawImage.h"

#include <QByteArray>

// A picture as templates and archives store its "Data": the graphic class's
// name as a short string, then its data ("TBitmap" and "TJPEGImage" data lead
// with their byte count). Data that cannot be decoded gives no graphic.
// `encoded`, when given, receives the file an image was decoded from (a
// JPEG file stays as it is in a PDF).
QByteArray storedPictureData(const TppDrawImage::Graphic& graphic);
TppDrawImage::Graphic graphicOfStoredPictureData(const QByteArray& data, QByteArray* encoded = nullptr);
