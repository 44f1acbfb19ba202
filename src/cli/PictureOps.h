// The picture operations of `kvizorium-tool picture convert` and the TDIB fields of `picture info`. Each
// operation works as the picture editor does it: the picture becomes a TDIB first.
#pragma once
#include "Graphics.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

// The operations: --dib | --bits N | --grey N | --negative | --compress | --decompress. Returns an error text
// for a malformed list, empty when the list is good.
QString CheckPictureOperations(const QStringList& ops);
// True for the arguments that start an operation (so that a command can tell them from file names).
bool IsPictureOperation(const QString& arg);
// Applies the operations in order; picture errors propagate as exceptions. A malformed list raises
// EInvalidOperation with the text of CheckPictureOperations.
void ApplyPictureOperations(std::unique_ptr<TGraphic>& picture, const QStringList& ops);
// "bitCount", "compressed" and "pixelDataSize" for a TDIB; an empty map for other pictures.
QVariantMap DIBInfoFields(const TGraphic& picture);
