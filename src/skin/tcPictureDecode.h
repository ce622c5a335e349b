// tcPictureDecode: the skin's picture files decoded several at a time, in the pixel format the screen's
// pixmaps take, so that making the pixmaps afterwards is a hand-over rather than a second pass.
#pragma once

#include <QHash>
#include <QImage>
#include <QStringList>

class tcSkinFiles;

// Every readable file of paths decoded (unreadable ones are left out), on up to threads threads including
// the caller's. With rgb32_screen, opaque pictures come as RGB32 and pictures with transparent pixels as
// premultiplied ARGB32, the formats a pixmap takes on a 24 or 32 bit screen; otherwise as read. A path
// that files holds is decoded from memory.
QHash<QString, QImage> decode_pictures(const QStringList& paths, int threads, bool rgb32_screen,
                                       const tcSkinFiles* files = nullptr);
