// Registration of the picture classes of the platform layer, and picture exchange with the clipboard.
#pragma once
#include "Graphics.h"

#include <memory>

class QMimeData;

// Registers "TBitmap", "TIcon", "TMetafile" and "TJPEGImage" with their file extensions, descriptions and
// MIME types. Called once by every entry point (program, tool, tests, fuzzers); calling again is harmless.
void RegisterStandardGraphics();

// The clipboard data a picture offers: its own format where its class has one, and its pixels as PNG
// and BMP for other programs.
std::unique_ptr<QMimeData> PictureMimeData(const TGraphic& graphic);
// True when some format of data is registered by a picture class.
bool MimeDataHasPicture(const QMimeData& data);
// A picture from the first format of data (in the order the data lists them) that a registered class
// reads; null when there is none. Unreadable bytes raise the class's error.
std::unique_ptr<TGraphic> PictureFromMimeData(const QMimeData& data);

// The same on the system clipboard.
void CopyPictureToClipboard(const TGraphic& graphic);
bool ClipboardHasPicture();
std::unique_ptr<TGraphic> PictureFromClipboard();
